// The test's door into the library: natives of a small probe library that
// links the game library and calls its functions.
final class JniProbe {
    private JniProbe() {}

    // JNI_OnLoad of the game library, called again with this virtual machine.
    static native int onLoadVersion();
    static native void phoneBrowser(String url);
    static native String phoneNumber();
    static native String phoneContacts();
    static native void quickSendSms(String number, String text);
    static native int apnType();
    static native int wifiSignalLevel();
    static native void vibrate(int duration);
    static native String phoneCardPath();
    static native String sdCardPath();
    static native int availableSize(String path);
    static native String macAddress();
    // getPhoneNumberJNI on a native thread of its own, which attaches itself.
    static native String phoneNumberFromNativeThread();
}
