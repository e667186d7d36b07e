// The start-up test's door into the library: natives of a probe library that
// links the game library and drives a start-up layer and the developer test
// layer directly.
final class SplashProbe {
    private SplashProbe() {}

    // A start-up layer (not entered) over the data directory.
    static native void start(String dataDirectory);
    static native void stop();
    // The channel SDK's user results given to the start-up layer in order, as
    // its window messages; its login retry count afterwards.
    static native int results(int[] codes);
    // The developer test layer's purchase button.
    static native void testPurchase();
}
