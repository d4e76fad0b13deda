// The JavaScript in this file's EM_JS/EM_ASM blocks is not C++ (clang-format would split its
// !== and === operators), so the file keeps its hand layout.
// clang-format off
#include "storage/BrowserStorage.h"

#include <emscripten.h>

#include <cstdio>

#include "storage/AppPaths.h"

namespace {

// Holds the single callback between mount() and the page's answer. The C entry point below has no
// object to carry it, and a later mount() replaces a callback still waiting.
std::function<void()>& pending() {
    static std::function<void()> ready;
    return ready;
}

}  // namespace

// Called from the script in mount(): 1 when the saved files were read, 0 when they were not.
// KEEPALIVE keeps it in the build although no C++ code calls it.
extern "C" EMSCRIPTEN_KEEPALIVE void zem_browser_storage_ready(int persistent) {
    if (!persistent) std::fprintf(stderr, "[storage] no browser storage: settings last for this visit only\n");
    // Taken out and cleared before the call, so a callback that mounts again does not have its new
    // callback wiped.
    auto ready = std::move(pending());
    pending() = nullptr;
    if (ready) ready();
}

namespace zem {

void BrowserStorage::mount(const std::string& folder, std::function<void()> ready) {
    // FS.mount needs the folder to exist already.
    AppPaths::ensureDir(folder);
    pending() = std::move(ready);
    EM_ASM(
        {
            var folder = UTF8ToString($0);
            var done = function(persistent) { Module['_zem_browser_storage_ready'](persistent); };
            try {
                FS.mount(IDBFS, {}, folder);
            } catch (e) {
                console.warn('[storage] ' + e);
                done(0);
                return;
            }
            FS.syncfs(true, function(err) {
                if (err) console.warn('[storage] reading saved files failed: ' + err);
                var saving = false;
                var save = function() {
                    // One sync at a time: a request made during a running save is dropped, and the
                    // timer's next tick picks up what it missed.
                    if (saving) return;
                    saving = true;
                    FS.syncfs(false, function(e) {
                        saving = false;
                        if (e) console.warn('[storage] saving failed: ' + e);
                    });
                };
                Module['zemSaveFiles'] = save;
                setInterval(save, 3000);
                document.addEventListener('visibilitychange', function() {
                    if (document.visibilityState === 'hidden') save();
                });
                window.addEventListener('pagehide', save);
                done(err ? 0 : 1);
            });
        },
        folder.c_str());
}

// Only starts the save and returns before it is done. Until mount()'s first read has finished
// there is no save function, and the call does nothing.
void BrowserStorage::flush() {
    EM_ASM({
        if (Module['zemSaveFiles']) Module['zemSaveFiles']();
    });
}

}  // namespace zem
