// The channel-SDK bridge in a real virtual machine: the game's calls reach the
// static methods of com.tarvo.zub.zub with their arguments in order (and a
// method that is not there is not called); all 26 exports resolve; the SDK's
// results become the inner messages 1429 and 1430 with the right words, also
// when they come on another Java thread; and the session check posts its exact
// text and signature to a loopback HTTP server and hands the answer, cut to
// its buffer, or null for a failed check, to parseJsonVerify. The player
// document's recharge reaches payForProduct with the rules of its channel.
//   java -Xcheck:jni -cp <classes> ChannelBridgeTest <libgame.so> <libchannel_probe.so> <data directory>
import com.sun.net.httpserver.HttpServer;
import com.tarvo.zub.wrapper;
import com.tarvo.zub.zub;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.security.MessageDigest;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

public final class ChannelBridgeTest {
    private static int failures = 0;
    private static final String KEY = "5f0c2e9a7d3b41c8a6e2f90b1d7c3a55";

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok    " : "FAIL  ") + what);
        if (!ok) failures++;
    }

    private static void same(Object expected, Object actual, String what) {
        boolean ok = expected == null ? actual == null : expected.equals(actual);
        check(ok, what + (ok ? "" : " (expected " + expected + ", got " + actual + ")"));
    }

    // The calls made into zub while the action runs.
    private static List<String> callsOf(Runnable action) {
        zub.calls.clear();
        action.run();
        synchronized (zub.calls) {
            return new ArrayList<>(zub.calls);
        }
    }

    private static List<String> list(String... items) { return Arrays.asList(items); }

    private static byte[] utf8(String s) { return s.getBytes(StandardCharsets.UTF_8); }

    private static void onAnotherThread(Runnable action) throws InterruptedException {
        Thread t = new Thread(action, "sdk-results");
        t.start();
        t.join();
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        System.load(args[1]);
        ChannelProbe.startShell(args[2]);
        wrapperCallsReachJava();
        recordsReachJavaInOrder();
        operationsOfTheSdkWithFixedResults();
        rechargesReachJavaByChannel();
        resultsBecomeInnerMessages();
        sessionCheck();
        ChannelProbe.stopShell();
        System.out.println(failures == 0 ? "all passed" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void wrapperCallsReachJava() {
        same(list("initSDK()"), callsOf(wrapper::nativeInitPlugins), "wrapper.nativeInitPlugins loads the plug-ins");
        same(list("initSDK()"), callsOf(() -> zub.nativeInitPlugins(3)), "zub.nativeInitPlugins loads the plug-ins");
        same(list("login()"), callsOf(wrapper::nativeLogin), "nativeLogin");
        same(list("logout()"), callsOf(wrapper::nativeLogout), "nativeLogout");
        same(list("exit()"), callsOf(wrapper::nativeExit), "nativeExit");
        same(list("showToolBar()"), callsOf(wrapper::nativeShowToolBar), "nativeShowToolBar");
        same(list(), callsOf(wrapper::nativeHideToolBar), "hideToolBar(I)V is not the ()V looked for: not called");
        same(list(), callsOf(wrapper::nativeEnterPlatform), "no accountCenter: nothing called");
        same(list(), callsOf(() -> {
            wrapper.nativeAccountSwitch();
            wrapper.nativeDestroy();
            wrapper.nativePay();
            wrapper.nativeResetPayState();
            wrapper.nativePause();
            wrapper.nativeRealNameRegister();
            wrapper.nativeAntiAddictionQuery();
            wrapper.nativePayMode("alipay");
            wrapper.nativePayMode(null);
            wrapper.nativeSubmitLoginGameRole();
        }), "the exports that do nothing call nothing");
        same(true, wrapper.nativeIsSupportFunction("exit"), "every function is supported");
        same(true, wrapper.nativeIsSupportFunction(null), "even a null name");
        ChannelProbe.noteUserFunctions();
        wrapper.nativeExcuteFunction("exit");
        wrapper.nativeExcuteFunction("\u7528\u6237\u4e2d\u5fc3");
        same(list("exit", "\u7528\u6237\u4e2d\u5fc3"), Arrays.asList(ChannelProbe.userFunctionsRun()),
             "nativeExcuteFunction asks the user plug-in to run the function by name");
        zub.channelId = "000084";
        same("000084", wrapper.nativeGetChannelId(), "nativeGetChannelId through getChannelId");
        same("tarvo", wrapper.nativeGetCustomParam(), "the custom parameter from the settings");
        zub.userId = "\u5173\u7fbd-\ud83d\ude00";
        same(zub.userId, ChannelProbe.getUserId(), "getUserId keeps characters outside the BMP");
        same(list("setUserId(u-77)", "setGameUid(-5)"), callsOf(() -> {
            ChannelProbe.setUserId("u-77");
            ChannelProbe.setGameUid(-5);
        }), "setUserId and setGameUid");
    }

    private static void recordsReachJavaInOrder() {
        String guanYu = "\u5173\u7fbd";
        same(list("payForProduct(7|600|Gold pack|60|10001|" + guanYu + "|32|3|Server One|group=3)"),
             callsOf(() -> ChannelProbe.payProduct(7, utf8("Gold pack"), utf8("com.tarvo.gold60"), 600, 60, 1, 10001,
                                                   utf8(guanYu), 32, 3, 0, utf8("Server One"), utf8("group=3"), false)),
             "payForProduct: recharge id, price, name, amount, uid, role, level, pay server, server, group text");
        same(list("payForProduct(8|30|p|1|2|r|4|5|s|group=5)"),
             callsOf(() -> ChannelProbe.payProduct(8, utf8("p"), utf8("id"), 30, 1, 0, 2, utf8("r"), 4, 5, 5,
                                                   utf8("s"), utf8("group=5"), true)),
             "pay_product_sp makes the same call");
        same(list("sendGameInfo(10001|" + guanYu + "|32|3|Server One|1|1699999999|)"),
             callsOf(() -> ChannelProbe.submitRole(10001, utf8(guanYu), 32, 3, utf8("Server One"), 1, 9, 1699999999,
                                                   utf8(""))),
             "sendGameInfo: uid, role, level, server id, server, event, creation time, text; no VIP level");
        String full = "abcdefghijklmnopqrstuvwxyz0123456789";  // 36 bytes: the field holds no NUL
        // One byte, then characters of 3 bytes: the 36-byte field ends inside the 12th.
        String cut = "a\u5173\u7fbd\u5173\u7fbd\u5173\u7fbd\u5173\u7fbd\u5173\u7fbd\u5173\u7fbd";
        same(list("sendGameInfo(1|" + full + "|2|3|" + cut.substring(0, 12) + "\ufffd|4|5|" + full + ")"),
             callsOf(() -> ChannelProbe.submitRole(1, utf8(full + "overflow"), 2, 3, utf8(cut), 4, 0, 5, utf8(full))),
             "full fields end at their 36 bytes; a character cut there arrives as U+FFFD");
    }

    private static void operationsOfTheSdkWithFixedResults() {
        List<String> calls = callsOf(() -> {
            same("", ChannelProbe.orderId(), "getOrderId: no order id on this side");
            same(0, ChannelProbe.rechargeCurrency(), "get_recharge_currency is 0");
            same(list("alipay", "\u5fae\u4fe1", ""),
                 Arrays.asList(ChannelProbe.choosePayMode(new String[] {"alipay", "\u5fae\u4fe1", ""})),
                 "ChoosePayMode returns the modes it is given, in order");
            same(list(), Arrays.asList(ChannelProbe.choosePayMode(new String[] {})), "and no modes as none");
            ChannelProbe.showTipDialog();
        });
        same(list(), calls, "none of them calls into Java");
    }

    private static void rechargesReachJavaByChannel() {
        String player = "|10001|Zhao Yun|32|3|Server One|group=3)";
        zub.channelId = "000020";
        same(list("getChannelId()", "payForProduct(0|1|0\u5143\u5b9d|6" + player),
             callsOf(() -> ChannelProbe.recharge(0, false)),
             "channel 000020, kind 0: the price as the amount, price 1, the currency word");
        same(list("getChannelId()", "payForProduct(3|128|\u5f20\u6708\u5361|1" + player),
             callsOf(() -> ChannelProbe.recharge(3, false)), "channel 000020, kind 1: the month-card word");
        zub.channelId = "110004";
        same(list("getChannelId()", "payForProduct(0|6|60 gold ingots|1" + player),
             callsOf(() -> ChannelProbe.recharge(0, true)), "the special call pays the same record");
        same(list("getChannelId()"), callsOf(() -> ChannelProbe.recharge(99, false)), "no such row: no payment");
        zub.channelId = "000084";
    }

    private static void resultsBecomeInnerMessages() throws InterruptedException {
        same(list("unloadPlugins()", "unloadPlugins()"), callsOf(wrapper::nativeUnLoadPlugins),
             "nativeUnLoadPlugins unloads, and the bridge's end unloads once more");
        ChannelProbe.pumpFrame();
        zub.nativeonActionResult(0, "initialised");
        same(list(), Arrays.asList(ChannelProbe.pumpFrame()), "posting off: nothing reaches the inner queue");
        same(true, ChannelProbe.isReady(), "an action result 0 sets ready with posting off");
        same("initialised", ChannelProbe.errorMessage(), "its text is kept");

        ChannelProbe.enablePosting(true);
        zub.nativeonActionResult(2, "login ok");
        zub.nativeonPayResult(1, null);
        same(list("1429 2 1001", "1430 1 1002"), Arrays.asList(ChannelProbe.pumpFrame()),
             "{0, 1429/1430, code, number}, numbered from 1000 by the new bridge");
        same("login ok", ChannelProbe.errorMessage(), "a result without text keeps the last text");

        onAnotherThread(() -> {
            zub.nativeonActionResult(5, "from a Java thread");
            zub.nativeonPayResult(0, "paid");
            zub.nativepayForProductInner(3, 42);
        });
        same("login ok", ChannelProbe.errorMessage(), "nothing of a result runs on the Java thread");
        same(list("1429 5 1003", "1430 0 1004"), Arrays.asList(ChannelProbe.pumpFrame()),
             "results from another Java thread reach the next frame, in order");
        same("paid", ChannelProbe.errorMessage(), "and their text is kept there");
        zub.nativeonActionResult(12, "\u9000\u51fa");
        same(list("1429 12 1005"), Arrays.asList(ChannelProbe.pumpFrame()), "and on the rendering thread again");
        same("\u9000\u51fa", ChannelProbe.errorMessage(), "a text of Chinese characters");
    }

    private static String md5Hex(String text) throws Exception {
        byte[] digest = MessageDigest.getInstance("MD5").digest(text.getBytes(StandardCharsets.UTF_8));
        StringBuilder hex = new StringBuilder();
        for (byte b : digest) hex.append(String.format("%02x", b & 0xff));
        return hex.toString();
    }

    private static void sessionCheck() throws Exception {
        ChannelProbe.setSetting("channel_app_key", KEY);
        List<String> bodies = Collections.synchronizedList(new ArrayList<>());
        StringBuilder longAnswer = new StringBuilder();
        for (int i = 0; i < 70000; ++i) longAnswer.append((char) ('a' + i % 26));
        HttpServer server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        answer(server, "/verify", 200, "{\"state\":{\"code\":1},\"data\":{\"accountId\":\"88\"}}", bodies);
        answer(server, "/long", 200, longAnswer.toString(), bodies);
        answer(server, "/broken", 500, "server error", bodies);
        server.start();
        String base = "http://127.0.0.1:" + server.getAddress().getPort();
        try {
            String sid = "c0ffee\"9";
            long before = System.currentTimeMillis() / 1000;
            zub.verifyAnswers.clear();
            onAnotherThread(() -> zub.nativeVerifySession(base + "/verify", sid, 7));
            long after = System.currentTimeMillis() / 1000;
            same(list("{\"state\":{\"code\":1},\"data\":{\"accountId\":\"88\"}}"), copy(zub.verifyAnswers),
                 "from another Java thread, the answer goes to parseJsonVerify");
            same(1, bodies.size(), "one POST");
            String body = bodies.isEmpty() ? "" : bodies.get(0);
            String id = idOf(body);
            check(!id.isEmpty() && Long.parseLong(id) >= before && Long.parseLong(id) <= after,
                  "the id is the time in seconds");
            String expected = "{\t\"id\":" + id + ",\n"
                + "\t\"data\":{\"sid\":\"c0ffee\\\"9\"},\n\t\"game\":{\"gameId\":7},\n\t\"sign\":\""
                + md5Hex("sid=" + sid + KEY) + "\"\n\t}\n";
            same(expected, body, "the exact text, the session id escaped, signed with MD5 of sid= + sid + key");

            zub.verifyAnswers.clear();
            zub.nativeVerifySession(base + "/long", "s", 1);
            same(list(longAnswer.substring(0, 65279)), copy(zub.verifyAnswers),
                 "a 70000-byte answer is cut to its first 65279 bytes");

            zub.verifyAnswers.clear();
            zub.nativeVerifySession(base + "/broken", "s", 1);
            zub.nativeVerifySession("http://127.0.0.1:1/nothing", "s", 1);
            ChannelProbe.setSetting("channel_app_key", "");
            int posted = bodies.size();
            zub.nativeVerifySession(base + "/verify", "s", 1);
            same(posted, bodies.size(), "without an application key nothing is posted");
            same(Arrays.asList(null, null, null), copy(zub.verifyAnswers),
                 "an error status, a refused connection and a missing key each report null, not an answer");
        } finally {
            server.stop(0);
        }
    }

    // The digits of the body's leading "id", or the empty string.
    private static String idOf(String body) {
        Matcher m = Pattern.compile("^\\{\\t\"id\":(\\d+),").matcher(body);
        return m.find() ? m.group(1) : "";
    }

    private static List<String> copy(List<String> list) {
        synchronized (list) {
            return new ArrayList<>(list);
        }
    }

    private static void answer(HttpServer server, String path, int status, String text, List<String> bodies) {
        server.createContext(path, exchange -> {
            try (InputStream in = exchange.getRequestBody()) {
                bodies.add(new String(in.readAllBytes(), StandardCharsets.UTF_8));
            }
            byte[] bytes = text.getBytes(StandardCharsets.UTF_8);
            exchange.sendResponseHeaders(status, bytes.length);
            try (OutputStream out = exchange.getResponseBody()) {
                out.write(bytes);
            }
        });
    }
}
