#pragma once
#include <functional>
#include <string>

namespace zem {

// The browser build's files that outlive the page: a folder of the page's file system kept in
// the browser's IndexedDB. mount() reads what an earlier visit saved and then calls ready (the
// client starts there); afterwards changes are saved every few seconds and when the page is
// hidden or left. Without IndexedDB (private windows of some browsers) the folder lives in
// memory for the visit only, and ready is still called.
class BrowserStorage {
public:
    static void mount(const std::string& folder, std::function<void()> ready);
    // Saves the folder now (the page also does it by itself).
    static void flush();
};

}  // namespace zem
