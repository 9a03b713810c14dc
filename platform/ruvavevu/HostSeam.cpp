/*
 * Keeps what the host has registered, two callbacks with their user pointers and a table of
 * environment answers, behind one mutex. The setters replace these values, and the library reads
 * them through LookupHostEnv, RUV_HostMessageBox and RUV_HostStatus. Keys are folded to lower case
 * both when stored and when looked up, so the two sides must keep using FoldCase. With no callback
 * set, a message goes to stderr and is answered with 1, while a status is dropped.
 */
#include "platform/ruvavevu/ruvavevu_host.h"

#include "platform/ruvavevu/HostEnv.h"

#include "platform/MessageLine.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex g_lock;
RUV_MessageBoxFn g_messageBox = nullptr;
void *g_messageUser = nullptr;
RUV_StatusFn g_status = nullptr;
void *g_statusUser = nullptr;
std::map<std::string, std::string> g_env; // key folded to lower case

std::string FoldCase(const char *key) {
    std::string k = key ? key : "";
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
    return k;
}

} // namespace

namespace ruv {

std::optional<std::string> LookupHostEnv(const std::string &key) {
    std::lock_guard lock(g_lock);
    const auto it = g_env.find(FoldCase(key.c_str()));
    if (it == g_env.end())
        return std::nullopt;
    return it->second;
}

} // namespace ruv

extern "C" {

void RUV_HostSetMessageBoxCallback(RUV_MessageBoxFn fn, void *user) {
    std::lock_guard lock(g_lock);
    g_messageBox = fn;
    g_messageUser = user;
}

void RUV_HostSetStatusCallback(RUV_StatusFn fn, void *user) {
    std::lock_guard lock(g_lock);
    g_status = fn;
    g_statusUser = user;
}

void RUV_HostSetEnv(const char *key, const char *value) {
    std::lock_guard lock(g_lock);
    g_env[FoldCase(key)] = value ? value : "";
}

void RUV_HostClearEnv(void) {
    std::lock_guard lock(g_lock);
    g_env.clear();
}

int RUV_HostMessageBox(const char *text, const char *caption, unsigned int flags) {
    RUV_MessageBoxFn fn;
    void *user;
    {
        // Function and user pointer are copied together, so they belong to the same registration.
        // The lock is released before the call because std::mutex is not recursive: a callback
        // that set a callback or an answer would otherwise block on it.
        std::lock_guard lock(g_lock);
        fn = g_messageBox;
        user = g_messageUser;
    }
    if (fn)
        return fn(user, text ? text : "", caption ? caption : "", flags);
    std::fprintf(stderr, "%s\n", plat::MessageLine(text ? text : "", caption ? caption : "").c_str());
    return 1;
}

void RUV_HostStatus(int kind, const char *text, int percent) {
    RUV_StatusFn fn;
    void *user;
    {
        std::lock_guard lock(g_lock);
        fn = g_status;
        user = g_statusUser;
    }
    if (fn)
        fn(user, kind, text ? text : "", percent);
}

} // extern "C"
