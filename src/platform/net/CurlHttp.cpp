#include "platform/net/CurlHttp.hpp"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <string_view>

namespace md {

std::unique_ptr<CurlHttp> CurlHttp::create(Limits limits) {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr;
    CURLM* multi = curl_multi_init();
    if (!multi) {
        curl_global_cleanup();
        return nullptr;
    }
    return std::unique_ptr<CurlHttp>(new CurlHttp(multi, limits));
}

CurlHttp::~CurlHttp() {
    for (auto& t : transfers_) {
        curl_multi_remove_handle(multi_, t->easy);
        curl_easy_cleanup(t->easy);
    }
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

size_t CurlHttp::write(char* data, size_t size, size_t count, void* transfer) {
    auto* t = static_cast<Transfer*>(transfer);
    const size_t n = size * count;
    // A body that announced no length is capped here; returning short aborts it.
    if (int64_t(t->body.size() + n) > t->cap)
        return 0;
    t->body.append(data, n);
    return n;
}

namespace {

bool secure(const std::string& url) {
    static constexpr std::string_view kScheme = "https:";
    return url.size() >= kScheme.size() &&
           std::equal(kScheme.begin(), kScheme.end(), url.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

int CurlHttp::get(const std::string& url) {
    const int id = ++next_;
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->cap = limits_.maxBody;
    CURL* easy = curl_easy_init();
    if (!easy) {
        failedAtStart_.push_back({id, false, 0, {}});
        return id;
    }
    t->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Once secure, always secure: a redirect may not drop to plain http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure(url) ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits_.maxBody));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Moondash");
    if (!limits_.caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, limits_.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlHttp::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        failedAtStart_.push_back({id, false, 0, {}});
        return id;
    }
    transfers_.push_back(std::move(t));
    return id;
}

void CurlHttp::finish(void* easy, int result, std::vector<HttpAnswer>& out) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [&](const auto& t) { return t->easy == easy; });
    if (it == transfers_.end())
        return;
    Transfer& t = **it;
    HttpAnswer a;
    a.id = t.id;
    a.ok = result == CURLE_OK;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &a.status);
    // A transfer cut short (time-out, too long, connection lost) brings no body:
    // half a file is not the file.
    if (a.ok)
        a.body = std::move(t.body);
    out.push_back(std::move(a));
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    transfers_.erase(it);
}

std::vector<HttpAnswer> CurlHttp::poll() {
    std::vector<HttpAnswer> out = std::exchange(failedAtStart_, {});
    if (transfers_.empty())
        return out;
    int running = 0;
    curl_multi_perform(multi_, &running);
    // Every transfer has its own time-out, so this wait ends.
    while (limits_.waitForAnswers && running > 0) {
        curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
        curl_multi_perform(multi_, &running);
    }
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &left))
        if (m->msg == CURLMSG_DONE)
            finish(m->easy_handle, m->data.result, out);
    return out;
}

} // namespace md
