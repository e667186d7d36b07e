package com.tarvo.zub;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

// Stands for the app's class of the channel SDK: the static methods that the
// library's bridge calls, each writing its call with its arguments into
// `calls`, and the natives through which the SDK's results reach the library.
// It has no accountCenter, and its hideToolBar takes an int where the bridge
// looks for "()V": neither lookup finds a method, so neither is called.
public final class zub {
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    // What parseJsonVerify was given, in order (null included).
    public static final List<String> verifyAnswers = Collections.synchronizedList(new ArrayList<>());
    public static volatile String userId = "u-20481";
    public static volatile String channelId = "000084";

    private zub() {}

    private static void call(String text) { calls.add(text); }

    public static void login() { call("login()"); }
    public static void logout() { call("logout()"); }
    public static void exit() { call("exit()"); }
    public static void showToolBar() { call("showToolBar()"); }
    public static void hideToolBar(int place) { call("hideToolBar(" + place + ")"); }
    public static String getUserId() { call("getUserId()"); return userId; }
    public static String getChannelId() { call("getChannelId()"); return channelId; }
    public static void setUserId(String id) { call("setUserId(" + id + ")"); }
    public static void setGameUid(int uid) { call("setGameUid(" + uid + ")"); }
    public static void initSDK() { call("initSDK()"); }
    public static void unloadPlugins() { call("unloadPlugins()"); }

    public static void payForProduct(int rechargeId, int price, String productName, int amount, int uid,
                                     String roleName, int level, int payServer, String serverName, String groupText) {
        call("payForProduct(" + rechargeId + "|" + price + "|" + productName + "|" + amount + "|" + uid + "|"
             + roleName + "|" + level + "|" + payServer + "|" + serverName + "|" + groupText + ")");
    }

    public static void sendGameInfo(int uid, String roleName, int level, int serverId, String serverName, int event,
                                    int roleCreateTime, String text) {
        call("sendGameInfo(" + uid + "|" + roleName + "|" + level + "|" + serverId + "|" + serverName + "|" + event
             + "|" + roleCreateTime + "|" + text + ")");
    }

    public static void parseJsonVerify(String answer) {
        call("parseJsonVerify(" + (answer == null ? "null" : answer.length() + " chars") + ")");
        verifyAnswers.add(answer);
    }

    public static native void nativeInitPlugins(int value);
    public static native void nativeonActionResult(int code, String message);
    public static native void nativeVerifySession(String url, String sid, int gameId);
    public static native void nativepayForProductInner(int a, int rechargeId);
    public static native void nativeonPayResult(int code, String message);
}
