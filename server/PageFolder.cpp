#include "PageFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace {

constexpr const char* FolderPage = "index.html";
constexpr const char* PlainText = "text/plain; charset=utf-8";
// The page's files keep their names from one build to the next, so a
// browser asks each time whether its copy is still the server's (a 304 when
// it is); the service worker keeps the game for a start without the network.
constexpr const char* Revalidate = "no-cache";

struct ContentType {
    const char* extension;
    const char* type;
};

// The packed files (.gz) go as they are: the loader unpacks them itself.
constexpr ContentType ContentTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".gz", "application/gzip"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".ico", "image/x-icon"},
    {".webmanifest", "application/manifest+json"},
    {".json", "application/json"},
    {".txt", PlainText},
};
constexpr const char* OtherContent = "application/octet-stream";

bool endsWith(const std::string& text, const char* tail) {
    const std::string end(tail);
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void sendWords(httplib::Response& response, int status, const std::string& words) {
    response.status = status;
    response.set_content(words + "\n", PlainText);
}

class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    ~OpenFile() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int get() const { return descriptor_; }
    // Takes the place of the one held, closing it.
    void replace(int descriptor) {
        if (descriptor_ >= 0) close(descriptor_);
        descriptor_ = descriptor;
    }

private:
    int descriptor_;
};

int openFolder(const std::string& folder) { return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// The file at steps under the folder, each step opened without following a
// link; -1 when there is none, or it is not a plain file.
int openUnder(int folder, const std::vector<std::string>& steps, struct stat& status) {
    OpenFile at(dup(folder));
    for (std::size_t step = 0; step + 1 < steps.size() && at.get() >= 0; ++step)
        at.replace(openat(at.get(), steps[step].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (at.get() < 0) return -1;
    const int file = openat(at.get(), steps.back().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return -1;
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(file);
        return -1;
    }
    return file;
}

bool readWhole(int file, std::size_t size, std::string& bytes) {
    bytes.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = pread(file, bytes.data() + done, size - done, static_cast<off_t>(done));
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// Names this version of the file: its size and the moment it was written.
std::string entityTag(const struct stat& status) {
    char tag[64];
    std::snprintf(tag, sizeof tag, "\"%" PRIxMAX "-%" PRIxMAX "-%" PRIxMAX "\"", static_cast<uintmax_t>(status.st_size),
                  static_cast<uintmax_t>(status.st_mtim.tv_sec), static_cast<uintmax_t>(status.st_mtim.tv_nsec));
    return tag;
}

}  // namespace

std::optional<std::vector<std::string>> pageFileSteps(const std::string& name) {
    std::vector<std::string> steps;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        steps.push_back(name.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // A folder's own address is its page.
    if (steps.back().empty()) steps.back() = FolderPage;
    for (const std::string& step : steps) {
        // Empty steps, "." and "..", hidden files; a backslash or a control
        // character has no business in a file of the page.
        if (step.empty() || step.front() == '.') return std::nullopt;
        for (const char c : step)
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
    }
    return steps;
}

const char* pageContentType(const std::string& name) {
    for (const ContentType& known : ContentTypes)
        if (endsWith(name, known.extension)) return known.type;
    return OtherContent;
}

PageFolder::PageFolder(std::string folder) : folder_(std::move(folder)) {
    const OpenFile opened(openFolder(folder_));
    if (opened.get() < 0) throw std::runtime_error("the page's folder " + folder_ + " cannot be opened");
    struct stat status {};
    const OpenFile page(openUnder(opened.get(), {FolderPage}, status));
    if (page.get() < 0)
        throw std::runtime_error("the page's folder " + folder_ + " holds no " + FolderPage +
                                 ": give --page the folder the browser build was gathered in");
}

void PageFolder::serve(const std::string& name, const httplib::Request& request, httplib::Response& response) const {
    const std::optional<std::vector<std::string>> steps = pageFileSteps(name);
    struct stat status {};
    const OpenFile folder(steps ? openFolder(folder_) : -1);
    const OpenFile file(folder.get() >= 0 ? openUnder(folder.get(), *steps, status) : -1);
    if (file.get() < 0) return sendWords(response, 404, "The page has no such file.");
    response.set_header("Content-Security-Policy", PlayPagePolicy);
    response.set_header("Cache-Control", Revalidate);
    const std::string tag = entityTag(status);
    response.set_header("ETag", tag);
    if (request.get_header_value("If-None-Match") == tag) {
        response.status = 304;
        return;
    }
    std::string bytes;
    if (!readWhole(file.get(), static_cast<std::size_t>(status.st_size), bytes))
        return sendWords(response, 500, "The page's file could not be read; try again.");
    response.set_content(std::move(bytes), pageContentType(steps->back()));
}

void installPlayPage(httplib::Server& server, const PageFolder* page) {
    const std::string folder(PlayPath);
    // The page's files are named from its folder's address, with the slash.
    server.Get(folder.substr(0, folder.size() - 1),
               [folder](const httplib::Request&, httplib::Response& response) { response.set_redirect(folder, 301); });
    server.Get(folder + "(.*)", [page](const httplib::Request& request, httplib::Response& response) {
        if (!page) {
            return sendWords(response, 404,
                             "This server does not serve the game's page: it was started without --page. The "
                             "board is at /.");
        }
        page->serve(request.matches[1].str(), request, response);
    });
}
