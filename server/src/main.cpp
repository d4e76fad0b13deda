// zem-server: the game server, configuration server and local services of Zem Poker.
#include "ServerOptions.h"
#include "Simulation.h"
#include "db/Database.h"
#include "db/Migrations.h"
#include "economy/HandStats.h"
#include "game/GameServer.h"
#include "holdem/CsprngRng.h"
#include "web/HttpServer.h"
#include "web/WebHosting.h"
#include "web/WebServices.h"
#include "zone/AsioScheduler.h"
#include "zone/NewAccountLimit.h"

#include <sys/stat.h>

#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>

using namespace zem::server;

namespace {

// Plays the simulation on a fresh database and turns its chip check into the exit code: 0 when the
// run reports the chips conserved, 1 otherwise, so that a script can test it.
int simulate(const ServerOptions& o) {
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    std::string path = o.dataDir + "/simulation.sqlite";
    std::filesystem::remove(path, ec);
    // SQLite can leave a write-ahead log and its index beside a database; a leftover log must not
    // be paired with the new file. A file that is not there does no harm, as ec is not looked at.
    std::filesystem::remove(path + "-wal", ec);
    std::filesystem::remove(path + "-shm", ec);
    auto r = Simulation::run(path, o.simulateTables, o.simulateHands, std::random_device{}());
    std::printf("tables %d hands %lld seconds %.3f hands_per_second %.0f chips %s\n", o.simulateTables,
                static_cast<long long>(r.hands), r.seconds, r.seconds > 0 ? r.hands / r.seconds : 0.0,
                r.conserved ? "conserved" : "NOT CONSERVED");
    return r.conserved ? 0 : 1;
}

// The data folder holds accounts, password hashes, the store key and player reports: it and
// everything in it are for this server's user only (0700 folders, 0600 files), also when made by
// an earlier version.
void keepPrivate(const std::string& dir) {
    namespace fs = std::filesystem;
    // The calls below report through ec instead of throwing, so a file whose mode cannot be
    // changed does not stop the server from starting. A failed step of the iterator ends the walk.
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Setting permissions follows links, so without this a link in the folder would change the
        // mode of its target somewhere else.
        if (it->is_symlink(ec)) continue;
        if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::replace, ec);
        else fs::permissions(it->path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    }
}

// Builds the server from the database outwards, then runs io on this thread until a signal comes.
// Later objects are given references to earlier ones, so the order of the declarations matters:
// locals are destroyed in reverse order, the users before what they use.
int serve(const ServerOptions& o) {
    ::umask(077);  // files and folders made from here on are the owner's only
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "zem-server: cannot create %s: %s\n", o.dataDir.c_str(), ec.message().c_str());
        return 1;
    }
    // Done before the database is opened, because umask affects only new files and those of
    // earlier runs keep their old modes.
    keepPrivate(o.dataDir);
    Database db(o.dataDir + "/zem.sqlite");
    Migrations::apply(db);
    boost::asio::io_context io(1);
    AsioScheduler scheduler(io);
    zem::holdem::CsprngRng deckRng;
    Catalog catalog = Catalog::builtIn();
    ConfigDocument::Settings cfg;
    // Both bonuses are read here because catalog is moved into game below.
    cfg.firstTimeBonus = catalog.first_time_bonus;
    cfg.firstTimeBonusFacebook = catalog.first_time_bonus;
    GameServer game(db, scheduler, deckRng, std::move(catalog), o.noPacing ? Pacing::none() : Pacing{},
                    std::random_device{}());
    // One limiter is shared by web registration, HttpServer and WebHosting, so accounts made in
    // these ways draw on the same allowance.
    NewAccountLimit newAccounts(o.newAccountsPerMinute);
    WebServices::Options webOptions;
    webOptions.auth.newAccounts = &newAccounts;
    webOptions.dataDir = o.dataDir;
    webOptions.itemsDir = o.itemsDir;
    webOptions.devServices = o.devServices;
    webOptions.auth.firstTimeBonus = cfg.firstTimeBonus;
    webOptions.auth.firstTimeBonusFacebook = cfg.firstTimeBonusFacebook;
    if (!o.fbTestUser.empty()) {
        auto& u = webOptions.facebook.user;
        u.name = o.fbTestUser;
        // Split at the first blank: "Ann Lee Roe" gives "Ann" and "Lee Roe"; a name without a
        // blank is all first name.
        auto blank = o.fbTestUser.find(' ');
        u.firstName = o.fbTestUser.substr(0, blank);
        u.lastName = blank == std::string::npos ? "" : o.fbTestUser.substr(blank + 1);
    }
    WebServices web(db, game, webOptions);
    // The key comes from web, and cfg must hold it before HttpServer and WebHosting are given
    // their settings.
    cfg.storePublicKey = web.storePublicKey();
    HttpServer::Limits limits;
    limits.maxConnectionsPerAddress = o.maxConnectionsPerAddress;
    limits.newAccounts = &newAccounts;
    HttpServer http(io, game, scheduler, cfg, limits);
    http.setRouter(&web.router());
    web.metrics().value("zem_zone_connections", "Open zone connections.", "gauge",
                        [&http] { return static_cast<double>(http.zoneConnections()); });
    web.metrics().value("zem_zone_unread_cutoffs_total", "Zone clients cut off for leaving too many replies unread.",
                        "counter", [&http] { return static_cast<double>(http.refusals().queueOverflows); });
    web.metrics().value("zem_connections_over_address_cap_total",
                        "Connections closed at once: their address held too many.", "counter",
                        [&http] { return static_cast<double>(http.refusals().perAddress); });
    web.metrics().value("zem_accepts_out_of_descriptors_total", "Accepts that found no file descriptor free.",
                        "counter", [&http] { return static_cast<double>(http.refusals().descriptorsOut); });
    int port = http.listen(o.host, o.port);
    // The browser build's page and files, on the address just bound (the page and the zone share it).
    std::unique_ptr<WebHosting> hosting;
    if (!o.webDir.empty()) {
        WebHosting::Options h;
        h.folder = o.webDir;
        h.config = cfg;
        h.config.host = o.host;
        // The port that listen returned, not the one asked for, so that the page names the port in
        // use.
        h.config.port = port;
        h.guestBonus = game.catalog().first_time_bonus;
        h.newAccounts = &newAccounts;
        // The client talks to the servers its configuration names: this one, at the address it hands out.
        const std::string authority =
            (o.host.find(':') != std::string::npos ? "[" + o.host + "]" : o.host) + ":" + std::to_string(port);
        // An IPv6 host contains colons itself, so authority wraps it in brackets to keep the port
        // apart.
        h.policy.connect = {"http://" + authority, "ws://" + authority};
        h.policy.frameAncestors = o.frameAncestors;
        if (!std::filesystem::is_directory(o.webDir, ec))
            std::fprintf(stderr, "zem-server: --web %s is not a folder; only the page is served\n", o.webDir.c_str());
        auto now = [] { return static_cast<int64_t>(std::time(nullptr)); };
        hosting = std::make_unique<WebHosting>(game.store(), std::move(h), now);
        // The lambda captures hosting by reference, which is why the pointer is declared outside
        // this block: it has to live as long as requests can arrive.
        web.router().route("/web/", [&hosting](const WebRequest& r) { return hosting->handle(r); });
    }
    game.addSimulatedPlayers(o.simulatedPlayers);
    std::printf("listening %s:%d\n", o.host.c_str(), port);
    // Output to a pipe or file is buffered in blocks; without the flush a process waiting for this
    // line might not see it while the server runs.
    std::fflush(stdout);

    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    boost::asio::steady_timer last(io);
    // The handler runs inside io.run below, so the locals it captures by reference still exist.
    signals.async_wait([&](const boost::system::error_code&, int sig) {
        std::fprintf(stderr, "zem-server: signal %d, shutting down\n", sig);
        game.shutdown();
        http.stop();
        scheduler.cancelAll();
        // Let the close frames go out, then stop.
        last.expires_after(std::chrono::milliseconds(300));
        // Pending work would keep io.run going; stop makes it return whatever is left.
        last.async_wait([&](const boost::system::error_code&) { io.stop(); });
    });
    io.run();
    std::fprintf(stderr, "zem-server: stopped\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = ServerOptions::parse(argc, argv, error);
    if (!options) {
        // No options and no error text means that usage was asked for: it goes to stdout with exit
        // code 0. A mistake on the command line goes to stderr with code 2.
        std::fputs(ServerOptions::usage(), error.empty() ? stdout : stderr);
        if (!error.empty()) std::fprintf(stderr, "zem-server: %s\n", error.c_str());
        return error.empty() ? 0 : 2;
    }
    // A static setting, so it is in place before either mode starts.
    HandStats::expScale = options->xpScale;
    // An exception from either mode, during setup or out of io.run, ends here as a message and
    // exit code 1.
    try {
        return options->simulateTables > 0 ? simulate(*options) : serve(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zem-server: %s\n", e.what());
        return 1;
    }
}
