// The social module's entry point: the program's SocialClient over the one FacebookClient.
#include "FacebookClient.h"
#include "SocialClient.h"

namespace QvApp {
namespace Social {

namespace {

// A continuation that sees an exception (a dialog or request that failed) hands on false.
void handOn(pplx::task<bool> task, std::function<void(bool)> done) {
    task.then([done = std::move(done)](pplx::task<bool> finished) {
        bool ok = false;
        try {
            ok = finished.get();
        } catch (...) {
            ok = false;
        }
        if (done) done(ok);
    });
}

class FacebookSocialClient final : public SocialClient {
public:
    bool isConfigured() const override { return client()->isConfigured(); }
    std::string graphRoot() const override { return client()->graphRoot(); }
    void login(const std::string& scopes, std::function<void(bool)> done) override {
        handOn(client()->login(scopes), std::move(done));
    }
    void loginAndFetchProfile(const std::string& scopes) override {
        FacebookClient* facebook = client();
        facebook->login(scopes).then([facebook](pplx::task<bool> done) {
            try {
                if (done.get()) return facebook->fetchProfile();
            } catch (...) {
            }
            return pplx::task_from_result();
        });
    }
    void openShareDialog(const std::string& appId, const std::string& link, std::function<void(bool)> done) override {
        handOn(client()->openShareDialog(appId, link), std::move(done));
    }
    std::string readCachedAccessToken(const std::string& scopes) override {
        return client()->readCachedAccessToken(scopes);
    }
    std::string readCachedExpiry(const std::string& scopes) override { return client()->readCachedExpiry(scopes); }
    bool clearSessionInfo(const std::string& scopes) override { return client()->clearSessionInfo(scopes); }

private:
    static FacebookClient* client() { return FacebookClient::getInstance(); }
};

}  // namespace

}  // namespace Social
}  // namespace QvApp

extern "C" QvApp::Social::SocialClient* curiola_social_client() {
    // Kept for the process, like the client it wraps: continuations may run while it ends.
    static auto* client = new QvApp::Social::FacebookSocialClient();
    return client;
}
