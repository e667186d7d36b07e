#pragma once
// The calls into the app's Java class of the channel SDK (kChannelJavaClass):
// each looks its static method up by name and signature, calls it and releases
// the references it made; a method that is not there is not called (string
// results are then empty). Each writes to the system log (debug, tag
// "Java_com_tarvo_zub_channeljni") whether its method was found. Any thread.
#include <string>

constexpr const char* kChannelJavaClass = "com/tarvo/zub/zub";

// login()V, logout()V, exit()V, showToolBar()V, hideToolBar()V, accountCenter()V
void loginJni();
void logoutJni();
void ExitJni();
void showToolBarJni();
void hideToolBarJni();
void enterPlatformJni();
// getUserId()Ljava/lang/String; and getChannelId()Ljava/lang/String;
std::string getUserIdJni();
std::string getChannelIdJni();
// setUserId(Ljava/lang/String;)V
void setUserIdJni(const char* user_id);
// setGameUid(I)V
void setGameUidJni(int uid);
// payForProduct(IILjava/lang/String;IILjava/lang/String;IILjava/lang/String;Ljava/lang/String;)V
void payForProductJni(int recharge_id, int price, const std::string& product_name, int amount, int uid,
                      const std::string& role_name, int level, int pay_server, const std::string& server_name,
                      const std::string& group_text);
// sendGameInfo(ILjava/lang/String;IILjava/lang/String;IILjava/lang/String;)V
void sendGameInfoJni(int uid, const std::string& role_name, int level, int server_id, const std::string& server_name,
                     int event, int role_create_time, const std::string& text);
// parseJsonVerify(Ljava/lang/String;)V with the session check's answer; null
// tells Java that the check got no answer.
void ParseJsonVerifyJni(const char* answer);
// initSDK()V, unloadPlugins()V
void initSDKJni();
void unloadPluginsJni();
