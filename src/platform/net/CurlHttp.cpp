/*
 * Runs each GET as a libcurl easy handle inside one shared multi handle. get sets a handle up and
 * adds it, poll drives the transfers and collects those that ended, and finish turns an ended one
 * into an answer and frees it. libcurl calls write while poll drives it, passing the Transfer that
 * the piece of body belongs to. Requests that fail before they start wait in failedAtStart_, so
 * they too are answered through poll.
 */
#include "platform/net/CurlHttp.hpp"

#include "platform/net/CurlApi.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace md {

std::unique_ptr<CurlHttp> CurlHttp::create(Limits limits) {
    const CurlApi* api = curlApi();
    if (!api || api->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr;
    CURLM* multi = api->multiInit();
    if (!multi) {
        // A successful globalInit needs its globalCleanup: here when the multi handle fails,
        // otherwise in the destructor.
        api->globalCleanup();
        return nullptr;
    }
    return std::unique_ptr<CurlHttp>(new CurlHttp(*api, multi, std::move(limits)));
}

CurlHttp::~CurlHttp() {
    for (auto& t : transfers_) {
        // Easy handles leave the multi handle before they are freed, and the global cleanup comes
        // last. Transfers still running end without an answer.
        api_->multiRemove(multi_, t->easy);
        api_->easyCleanup(t->easy);
    }
    api_->multiCleanup(multi_);
    api_->globalCleanup();
}

size_t CurlHttp::write(char* data, size_t size, size_t count, void* transfer) {
    auto* t = static_cast<Transfer*>(transfer);
    // With a cap of 65536 and 65000 bytes held, a piece of 600 is refused; a body of exactly 65536
    // is kept.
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
    CURL* easy = api_->easyInit();
    if (!easy) {
        failedAtStart_.push_back({id, false, 0, {}});
        return id;
    }
    t->easy = easy;
    // libcurl copies string options, so url need not outlive this call.
    api_->easySetopt(easy, CURLOPT_URL, url.c_str());
    api_->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Once secure, always secure: a redirect may not drop to plain http.
    api_->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure(url) ? "https" : "http,https");
    api_->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    api_->easySetopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its time-outs, which do not mix with threads.
    api_->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    api_->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    api_->easySetopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    // Stops a body whose announced length is over the limit; write covers the others.
    api_->easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits_.maxBody));
    api_->easySetopt(easy, CURLOPT_USERAGENT, "Moondash");
    if (!limits_.caFile.empty())
        api_->easySetopt(easy, CURLOPT_CAINFO, limits_.caFile.c_str());
    api_->easySetopt(easy, CURLOPT_WRITEFUNCTION, &CurlHttp::write);
    // libcurl keeps this raw pointer. It stays valid when t moves into transfers_ and when the
    // vector grows, because only the unique_ptr moves, not the Transfer.
    api_->easySetopt(easy, CURLOPT_WRITEDATA, t.get());
    api_->easySetopt(easy, CURLOPT_PRIVATE, t.get());
    if (api_->multiAdd(multi_, easy) != CURLM_OK) {
        api_->easyCleanup(easy);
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
    // Without a response the status stays 0. A 404 that arrives whole is still ok, with status
    // 404.
    api_->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &a.status);
    // A transfer cut short (time-out, too long, connection lost) brings no body:
    // half a file is not the file.
    if (a.ok)
        a.body = std::move(t.body);
    out.push_back(std::move(a));
    // The status and body are taken by now: freeing the handle and erasing the entry end both the
    // handle and t.
    api_->multiRemove(multi_, easy);
    api_->easyCleanup(easy);
    transfers_.erase(it);
}

std::vector<HttpAnswer> CurlHttp::poll() {
    std::vector<HttpAnswer> out = std::exchange(failedAtStart_, {});
    if (transfers_.empty())
        return out;
    int running = 0;
    api_->multiPerform(multi_, &running);
    // Every transfer has its own time-out, so this wait ends.
    while (limits_.waitForAnswers && running > 0) {
        // Returns early when a transfer has something to do, else after 100 ms.
        api_->multiPoll(multi_, nullptr, 0, 100, nullptr);
        api_->multiPerform(multi_, &running);
    }
    int left = 0;
    // finish gets the handle and result by value, since removing the handle invalidates the
    // message m points to.
    while (CURLMsg* m = api_->multiInfoRead(multi_, &left))
        if (m->msg == CURLMSG_DONE)
            finish(m->easy_handle, m->data.result, out);
    return out;
}

} // namespace md
