#pragma once
// The phone helpers: calls of static methods of the engine's Java helper class
// (engine::kJavaHelperClass). Each looks its method up, calls it and deletes
// every local reference it made; when the method cannot be found (or no Java
// virtual machine is there) the result is the empty string or 0, or nothing
// happens. Only PhoneBrowserJNI is called by the system (the start-up scene).
#include <string>

// openURL(String): opens the URL in the system browser.
void PhoneBrowserJNI(const char* url);
// getPhoneNumber()
std::string getPhoneNumberJNI();
// getPhoneContacts(): the contacts as one text.
std::string getPhoneContactsJNI();
// quickSendSMS(String number, String text)
void quickSendSMSJNI(const char* number, const char* text);
// getAPNType()
int getPhoneAPNTypeJNI();
// getWifiSignalLevel()
int getPhoneWIFISignalLevelJNI();
// vibrate(int duration)
void PhonevibrateJNI(int duration);
// getPhoneCardPath(): the argument is not passed on.
std::string getPhoneCardPathJNI(const char* text);
// getSDCardPath(): the argument is not passed on.
std::string getNormalSDCardPathJNI(const char* text);
// getAvailableSize(String path): free space under the path.
int getAvailableSize(const char* path);
// getMacAddress()
std::string getMacAddress();
