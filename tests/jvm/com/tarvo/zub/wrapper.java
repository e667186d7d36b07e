package com.tarvo.zub;

// Stands for the app's wrapper of the channel SDK: the natives the app calls.
public final class wrapper {
    private wrapper() {}

    public static native void nativeInitPlugins();
    public static native void nativeUnLoadPlugins();
    public static native void nativeLogin();
    public static native void nativeLogout();
    public static native void nativeAccountSwitch();
    public static native void nativeDestroy();
    public static native void nativeEnterPlatform();
    public static native void nativePay();
    public static native void nativeResetPayState();
    public static native void nativeShowToolBar();
    public static native void nativeHideToolBar();
    public static native void nativePause();
    public static native void nativeExit();
    public static native void nativeRealNameRegister();
    public static native void nativeAntiAddictionQuery();
    public static native void nativePayMode(String mode);
    public static native boolean nativeIsSupportFunction(String name);
    public static native void nativeExcuteFunction(String name);
    public static native String nativeGetChannelId();
    public static native String nativeGetCustomParam();
    public static native void nativeSubmitLoginGameRole();
}
