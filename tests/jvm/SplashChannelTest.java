// The start-up scene and the developer test layer with the channel's Java
// class in a real virtual machine: on the channel of the exit page
// ("000084") results 5 and 100 share the five login retries while a
// cancelled login (6) is retried every time, and on another channel result
// 100 retries nothing; the test purchase reaches payForProduct with its
// product, amount, price and group text.
//   java -Xcheck:jni -cp <classes> SplashChannelTest <libgame.so> <libsplash_probe.so> <data directory>
import com.tarvo.zub.zub;
import java.util.ArrayList;
import java.util.List;

public final class SplashChannelTest {
    private static int failures = 0;

    private static void same(Object expected, Object actual, String what) {
        boolean ok = expected.equals(actual);
        System.out.println((ok ? "ok    " : "FAIL  ") + what + (ok ? "" : " (expected " + expected + ", got " + actual + ")"));
        if (!ok) failures++;
    }

    // The calls of that name made into zub since the last clear.
    private static List<String> calls(String prefix) {
        List<String> out = new ArrayList<>();
        synchronized (zub.calls) {
            for (String call : zub.calls) {
                if (call.startsWith(prefix)) out.add(call);
            }
        }
        return out;
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        System.load(args[1]);
        SplashProbe.start(args[2]);
        loginRetries();
        testPurchase();
        SplashProbe.stop();
        System.out.println(failures == 0 ? "all passed" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void loginRetries() {
        zub.channelId = "000020";
        zub.calls.clear();
        same(0, SplashProbe.results(new int[] {100}), "channel 000020: result 100 is no login failure");
        same(0, calls("login()").size(), "channel 000020: no login retried");

        zub.channelId = "000084";
        zub.calls.clear();
        same(5, SplashProbe.results(new int[] {5, 100, 5, 100, 100, 5, 100, 5}),
             "channel 000084: results 5 and 100 count as failures, up to 5 in all");
        same(5, calls("login()").size(), "channel 000084: the login is asked again 5 times in all");
        zub.calls.clear();
        same(5, SplashProbe.results(new int[] {6, 6, 6, 6, 6, 6, 6}), "cancelled logins count nothing");
        same(7, calls("login()").size(), "a cancelled login is asked again every time");
    }

    private static void testPurchase() {
        zub.calls.clear();
        SplashProbe.testPurchase();
        same(List.of("payForProduct(0|600|test01|1|0||0|0||group=2000001)"), calls("payForProduct"),
             "the test purchase: name test01, price 600, amount 1, group 2000001");
    }
}
