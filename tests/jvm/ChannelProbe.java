// The channel test's door into the library: natives of a probe library that
// links the game library and reaches what no export shows.
final class ChannelProbe {
    private ChannelProbe() {}

    // An application shell on the calling thread, which becomes the rendering
    // thread; its settings come from settings.ini in the data directory. Its
    // pump offers every inner message to a stand-in for the player document.
    static native void startShell(String dataDirectory);
    static native void stopShell();
    // One frame's pump: the inner messages offered to the document, as
    // "message wparam lparam" ("window N " first when the handle is not 0).
    static native String[] pumpFrame();
    static native void setSetting(String name, String value);
    static native void enablePosting(boolean on);
    static native boolean isReady();
    static native String errorMessage();
    static native void setUserId(String id);
    static native void setGameUid(int uid);
    static native String getUserId();
    static native String orderId();
    static native int rechargeCurrency();
    static native String[] choosePayMode(String[] modes);
    static native void showTipDialog();
    // Fills a product record (texts as bytes, cut to their 36-byte fields
    // without a NUL when longer) and pays through pay_product, or
    // pay_product_sp when special is set.
    static native void payProduct(int rechargeId, byte[] productName, byte[] productId, int price, int amount,
                                  int payFlag, int uid, byte[] roleName, int level, int payServer, int group,
                                  byte[] serverName, byte[] groupText, boolean special);
    // The player document's recharge of a row of the data directory's
    // recharge table for a player set here (Zhao Yun, uid 10001, level 32,
    // pay server 3, "Server One"), through the special call when asked.
    static native void recharge(int rechargeId, boolean special);
    static native void submitRole(int uid, byte[] roleName, int level, int serverId, byte[] serverName, int event,
                                  int vipLevel, int roleCreateTime, byte[] text);
    // From now on the account plug-in's functions run by name are noted.
    static native void noteUserFunctions();
    static native String[] userFunctionsRun();
}
