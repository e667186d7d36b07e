// The library's JNI side in a real virtual machine: the library loads (its
// JNI_OnLoad accepted by the virtual machine), and the phone helpers call the
// engine's Java helper class, with the empty string or 0 for what is missing.
//   java -Xcheck:jni -cp <classes> JniEntryTest <libgame.so> <libjni_probe.so>
import org.zub.engine.EngineHelper;

public final class JniEntryTest {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok    " : "FAIL  ") + what);
        if (!ok) failures++;
    }

    private static void same(Object expected, Object actual, String what) {
        check(expected == null ? actual == null : expected.equals(actual),
              what + " (expected " + expected + ", got " + actual + ")");
    }

    public static void main(String[] args) {
        System.load(args[0]);  // the virtual machine runs JNI_OnLoad and checks its version
        System.load(args[1]);
        same(0x00010004, JniProbe.onLoadVersion(), "JNI_OnLoad returns JNI 1.4");

        JniProbe.phoneBrowser("https://example.org/update?v=2");
        same("https://example.org/update?v=2", EngineHelper.lastUrl, "PhoneBrowserJNI opens the URL through the helper");
        same("+86 10 5555 0101", JniProbe.phoneNumber(), "a returned string arrives as bytes");
        same("", JniProbe.macAddress(), "a missing method gives the empty string");
        same("", JniProbe.phoneContacts(), "a method that throws gives the empty string");
        same("", JniProbe.sdCardPath(), "a null string gives the empty string");
        same("/storage/card", JniProbe.phoneCardPath(), "phone card path");
        JniProbe.quickSendSms("10086", "hello");
        same("10086:hello", EngineHelper.lastSms, "both strings reach the SMS call");
        same(3, JniProbe.apnType(), "APN type");
        same(-55, JniProbe.wifiSignalLevel(), "Wi-Fi level");
        JniProbe.vibrate(250);
        same(250, EngineHelper.lastVibration, "vibrate");
        same(9 * 1024, JniProbe.availableSize("/sdcard/x"), "available size");
        same("+86 10 5555 0101", JniProbe.phoneNumberFromNativeThread(), "a native thread attaches itself");

        System.out.println(failures == 0 ? "all passed" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
