package org.zub.engine;

// Stands for the engine's Java helper class: the static methods that the
// library's phone helpers call, recording what they were given. It has no
// getMacAddress, so that lookup fails as a missing method does.
public final class EngineHelper {
    public static volatile String lastUrl;
    public static volatile String lastSms;
    public static volatile int lastVibration;

    private EngineHelper() {}

    public static void openURL(String url) { lastUrl = url; }
    public static String getPhoneNumber() { return "+86 10 5555 0101"; }
    public static String getPhoneContacts() { throw new IllegalStateException("no contacts permission"); }
    public static void quickSendSMS(String number, String text) { lastSms = number + ":" + text; }
    public static int getAPNType() { return 3; }
    public static int getWifiSignalLevel() { return -55; }
    public static void vibrate(int duration) { lastVibration = duration; }
    public static String getPhoneCardPath() { return "/storage/card"; }
    public static String getSDCardPath() { return null; }
    public static int getAvailableSize(String path) { return path.length() * 1024; }
}
