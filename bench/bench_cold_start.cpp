// Start-up: the app (lintra-teacher --scale 1 --quit-after-first-paint) against the bare window
// (bench/bare_window: Qt Widgets and nothing else, same size), both as child processes, offscreen,
// interleaved run by run. Each run is timed from the spawn to the end of the first painted frame
// of a screen (the moment the child prints "first-paint": both programs print once the frame is
// done and the event loop free), to the end of the first frame of the app's login screen
// ("login-ready"; the bare window's first frame is its floor) and to its exit; its peak resident
// memory is wait4's ru_maxrss.
//
// The login screen is also set beside a second floor, bench/bare_form: the least sign-in form
// Qt Widgets makes, in the system's default face, whose first frame is the toolkit's own cost
// of a first screen with text. The start benchmarks run it as a third side, interleaved too.
//
//   BM_FirstStart      every run in a fresh HOME: no databases, no settings
//   BM_EverydayStart   every run in a HOME in which that program already ran once
//   BM_EverydayStartKeyStore  the same with a session bus and a real, unlocked Secret Service
//                      (dbus-daemon and gnome-keyring-daemon, started once for the benchmark, as
//                      scripts/keyring-session does): the app asks it for its credential key.
//                      The other benchmarks run without a session bus
//   BM_EverydayStartX11  the everyday start on a real X server (an Xvfb the benchmark starts,
//                      with the xcb platform) instead of offscreen: the same three programs
//   BM_SignedInMemory  the app (--sign-in-until-home-idle) signs in against the demo server
//                      (tools/devserver, its fixtures, on a free loopback port) in a fresh HOME
//                      and prints its resident memory once the home screen shows the inbox and
//                      no command runs; against the bare window's peak
//
//   bench_cold_start [--runs=N]    N runs of each side per benchmark (default 20)
//
// "Start-up window painted" is the app's first frame: the start-up window, painted before the
// app's module has loaded; "login ready" is the login screen's first frame.
//
// A run that crashes, exits with a failure or never paints is a failed run: it is left out of
// the figures and counted, with its reason, in the summary and the *_failed counters.

#include "BenchStats.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kChildTimeoutMs = 90000;

struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::string readyMarker;               // what the child prints when it has got where it runs to
    std::vector<std::string> environment;  // NAME=value entries added to the HOME's
    bool printsFirstPaint = true;          // and, after readyMarker, the time it got there
};

const Program kApp{"app", {LINTRA_APP_PATH, "--scale", "1", "--quit-after-first-paint"}, "login-ready", {}};
const Program kBare{"bare", {BARE_WINDOW_PATH}, "first-paint", {}};
const Program kForm{"form", {BARE_FORM_PATH}, "first-paint", {}};

int g_runs = 20;
std::vector<std::string> g_summary;
// The session bus the children are given ("DBUS_SESSION_BUS_ADDRESS=..."), or none.
std::string g_sessionBus;
std::string g_display;  // an X display the programs run on; offscreen without one

// A disposable folder with the HOME and XDG folders of one program's runs.
class Home {
public:
    Home()
    {
        std::string pattern = (fs::temp_directory_path() / "lintra-start-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        root_ = pattern;
        std::error_code error;
        for (const char* d : {"home/.config", "home/.local/share", "home/.cache", "home/Documents", "runtime"})
            fs::create_directories(root_ / d, error);
        fs::permissions(root_ / "runtime", fs::perms::owner_all, fs::perm_options::replace, error);
    }
    ~Home()
    {
        std::error_code ignored;
        if (ok())
            fs::remove_all(root_, ignored);
    }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

    bool ok() const { return !root_.empty(); }
    fs::path root() const { return root_; }
    // The inherited environment with HOME, the XDG folders and the offscreen platform replaced.
    std::vector<std::string> environment() const
    {
        const fs::path home = root_ / "home";
        const std::map<std::string, std::string> own = {
            {"HOME", home.string()},
            {"XDG_CONFIG_HOME", (home / ".config").string()},
            {"XDG_DATA_HOME", (home / ".local/share").string()},
            {"XDG_CACHE_HOME", (home / ".cache").string()},
            {"XDG_DOCUMENTS_DIR", (home / "Documents").string()},
            {"XDG_RUNTIME_DIR", (root_ / "runtime").string()},
            {"QT_QPA_PLATFORM", g_display.empty() ? "offscreen" : "xcb"},
            {"DISPLAY", g_display},
            {"DBUS_SESSION_BUS_ADDRESS", ""},  // only the benchmark's own, when it runs one
        };
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (!own.count(entry.substr(0, entry.find('='))))
                env.push_back(entry);
        }
        for (const auto& [name, value] : own)
            if (!value.empty())
                env.push_back(name + "=" + value);
        if (!g_sessionBus.empty())
            env.push_back(g_sessionBus);
        return env;
    }

private:
    fs::path root_;
};

struct Run {
    bool ok = false;
    double paintMs = 0;
    double readyMs = 0;  // the login screen's first paint; the bare window's first paint
    double exitMs = 0;
    double peakMiB = 0;
    double homeIdleMiB = 0;  // the resident memory the signed-in app printed
    std::string failure;     // why the run failed
};

std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> p;
    for (std::string& s : strings)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// The last lines of what the child wrote on stderr, for the report of a failed run.
std::string tail(const fs::path& file)
{
    FILE* f = std::fopen(file.c_str(), "r");
    if (!f)
        return {};
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    std::fclose(f);
    if (text.size() > 300)
        text = "..." + text.substr(text.size() - 300);
    return text;
}

// One start of `program` in `home`, to its exit.
Run runOnce(const Program& program, const Home& home)
{
    Run run;
    if (!home.ok()) {
        run.failure = "no sandbox folder";
        return run;
    }
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        run.failure = "no pipe";
        return run;
    }
    const fs::path errFile = home.root() / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args = program.argv;
    std::vector<std::string> env = home.environment();
    env.insert(env.end(), program.environment.begin(), program.environment.end());
    std::vector<char*> argp = pointers(args);
    std::vector<char*> envp = pointers(env);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        run.failure = std::string("cannot start: ") + std::strerror(spawned);
        return run;
    }

    // Read stdout to its end (the child's exit), within the time limit.
    std::string output;
    bool timedOut = false;
    for (;;) {
        const auto left = kChildTimeoutMs - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        pollfd p{out[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, int(left)) == 0) {
            timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        char buf[4096];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        output.append(buf, size_t(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const Clock::time_point end = Clock::now();

    run.exitMs = std::chrono::duration<double, std::milli>(end - start).count();
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    const long long startNs = std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    // Milliseconds from the spawn to the moment printed after `marker`, or 0 when not printed.
    const auto printedAt = [&output, startNs](const std::string& marker) {
        const size_t at = output.find(marker + " ");
        return at == std::string::npos ? 0.0 : double(std::atoll(output.c_str() + at + marker.size() + 1) - startNs) / 1e6;
    };
    run.paintMs = printedAt("first-paint");
    run.readyMs = printedAt(program.readyMarker);
    if (const size_t at = output.find("home-idle-rss "); at != std::string::npos)
        run.homeIdleMiB = double(std::atoll(output.c_str() + at + 14)) / 1024.0;
    if (timedOut)
        run.failure = "no exit within " + std::to_string(kChildTimeoutMs / 1000) + " s";
    else if (WIFSIGNALED(status))
        run.failure = std::string("crashed (") + strsignal(WTERMSIG(status)) + ")";
    else if (WEXITSTATUS(status) != 0)
        run.failure = "exit code " + std::to_string(WEXITSTATUS(status));
    else if (run.paintMs <= 0 && program.printsFirstPaint)
        run.failure = "no first paint";
    else if (program.printsFirstPaint ? run.readyMs <= 0 : output.find(program.readyMarker + " ") == std::string::npos)
        run.failure = "never printed " + program.readyMarker;
    run.ok = run.failure.empty();
    if (!run.ok)
        run.failure += ": " + tail(errFile);
    return run;
}

struct Side {
    explicit Side(const Program& p) : program(p) {}

    const Program& program;
    Samples paint, ready, exit, peak, homeIdle;
    // Failed runs that had painted: shown apart, in no counter.
    Samples paintBeforeFailing, peakOfFailing;
    std::map<std::string, int> failures;  // reason -> runs
    int failed = 0;

    void record(const Run& run)
    {
        if (run.ok) {
            paint.add(run.paintMs);
            ready.add(run.readyMs);
            exit.add(run.exitMs);
            peak.add(run.peakMiB);
            homeIdle.add(run.homeIdleMiB);
            return;
        }
        ++failed;
        if (run.paintMs > 0) {
            paintBeforeFailing.add(run.paintMs);
            peakOfFailing.add(run.peakMiB);
        }
        ++failures[run.failure.substr(0, run.failure.find(':'))];
        if (failed == 1)
            std::fprintf(stderr, "%s: failed run: %s\n", program.name.c_str(), run.failure.c_str());
    }
};

// Runs the three programs `g_runs` times, each run in turn going first. With `warm`, each
// program has one HOME for all its runs, in which it ran once before; otherwise every run has a
// new one.
void compareStarts(benchmark::State& state, bool warm, const std::string& setting = {})
{
    Side app(kApp);
    Side bare(kBare);
    Side form(kForm);
    const std::vector<Side*> sides = {&app, &bare, &form};
    std::map<const Side*, Home> homes;
    if (warm)
        for (Side* side : sides)
            runOnce(side->program, homes[side]);
    size_t i = 0;
    for (auto _ : state) {
        for (size_t k = 0; k < sides.size(); ++k) {
            Side* side = sides[(i + k) % sides.size()];
            if (warm) {
                side->record(runOnce(side->program, homes[side]));
            } else {
                const Home fresh;
                side->record(runOnce(side->program, fresh));
            }
        }
        ++i;
    }

    const std::string title = (warm ? "everyday start (warm HOME)" : "first start (fresh HOME)") + setting;
    g_summary.push_back(title + ", " + std::to_string(g_runs) + " runs of each:");
    g_summary.push_back(compare(state, "  start-up window painted", "paint_ms", "ms", "app", app.paint, "bare", bare.paint));
    g_summary.push_back(compare(state, "  to login ready", "ready_ms", "ms", "app", app.ready, "bare", bare.ready));
    g_summary.push_back(compare(state, "  to login ready", "ready_vs_form_ms", "ms", "app", app.ready, "form", form.ready));
    g_summary.push_back(compare(state, "  bare form's frame", "form_ms", "ms", "form", form.ready, "bare", bare.ready));
    g_summary.push_back(compare(state, "  to exit", "exit_ms", "ms", "app", app.exit, "bare", bare.exit));
    g_summary.push_back(compare(state, "  peak RSS", "rss_MiB", "MiB", "app", app.peak, "bare", bare.peak));
    state.counters["app_failed"] = app.failed;
    state.counters["bare_failed"] = bare.failed;
    state.counters["form_failed"] = form.failed;
    for (const Side* side : sides)
        for (const auto& [reason, count] : side->failures)
            g_summary.push_back("  FAILED: " + side->program.name + " " + std::to_string(count) + " of " +
                                std::to_string(g_runs) + " runs: " + reason);
    if (app.paintBeforeFailing.count() > 0) {
        g_summary.push_back("  the failed app runs that had painted (not in the figures above):");
        g_summary.push_back(summaryLine("  start-up window painted", "ms", "app", app.paintBeforeFailing, "bare", bare.paint));
        g_summary.push_back(summaryLine("  peak RSS", "MiB", "app", app.peakOfFailing, "bare", bare.peak));
    }
    if (app.paint.count() == 0 || bare.paint.count() == 0 || form.paint.count() == 0)
        state.SkipWithError("every run of one side failed");
}

// Ends a helper process the benchmark started, when there is one.
void stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// An X server of the benchmark's own (Xvfb on the first free display from :90), for as long
// as it lives; no display when Xvfb is missing or does not come up within 10 s.
class XServer {
public:
    XServer()
    {
        if (access("/usr/bin/Xvfb", X_OK) != 0)
            return;
        for (int n = 90; n < 110 && display_.empty(); ++n) {
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists(lock) || fs::exists(socket))
                continue;
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
            std::vector<std::string> args = {
                "/usr/bin/Xvfb", ":" + std::to_string(n), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
            std::vector<char*> argp = pointers(args);
            const int spawned = posix_spawn(&pid_, argp[0], &actions, nullptr, argp.data(), environ);
            posix_spawn_file_actions_destroy(&actions);
            if (spawned != 0) {
                pid_ = 0;
                return;
            }
            const Clock::time_point start = Clock::now();
            while (!fs::exists(socket) && Clock::now() - start < std::chrono::seconds(10) && waitpid(pid_, nullptr, WNOHANG) == 0)
                usleep(20000);
            if (fs::exists(socket)) {
                display_ = ":" + std::to_string(n);
            } else {
                stop(pid_);
                pid_ = 0;
            }
        }
    }
    ~XServer() { stop(pid_); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

// The demo server as a child process on a free loopback port, for as long as it lives.
class DemoServer {
public:
    DemoServer()
    {
        // Its output goes to a file: it logs every request, and a pipe nobody reads would stop it.
        if (!home_.ok())
            return;
        const fs::path log = home_.root() / "devserver.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> args = {DEVSERVER_PATH, "--port", "0", "--fixtures", DEVSERVER_FIXTURES};
        std::vector<std::string> env = home_.environment();
        std::vector<char*> argp = pointers(args);
        std::vector<char*> envp = pointers(env);
        const int spawned = posix_spawn(&pid_, argp[0], &actions, nullptr, argp.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            pid_ = 0;
            return;
        }
        // Its first line names the address it listens on.
        const std::string key = "http://127.0.0.1:";
        const Clock::time_point start = Clock::now();
        while (Clock::now() - start < std::chrono::seconds(10)) {
            const std::string text = tail(log);
            if (const size_t at = text.find(key); at != std::string::npos && text.find('\n', at) != std::string::npos) {
                port_ = std::atoi(text.c_str() + at + key.size());
                return;
            }
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                return;
            }
            poll(nullptr, 0, 20);
        }
    }
    ~DemoServer() { stop(pid_); }
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    int port() const { return port_; }

private:
    Home home_;
    pid_t pid_ = 0;
    int port_ = 0;
};

// A private session bus with an unlocked Secret Service in a disposable home, for as long as
// it lives: dbus-daemon, and gnome-keyring-daemon started on it.
class KeyringSession {
public:
    KeyringSession()
    {
        if (!home_.ok())
            return;
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {"/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address=1"};
        std::vector<std::string> env = home_.environment();
        std::vector<char*> argp = pointers(args);
        std::vector<char*> envp = pointers(env);
        const int spawned = posix_spawnp(&bus_, argp[0], &actions, nullptr, argp.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string address;
        if (spawned == 0) {
            // Its first line is the address.
            const Clock::time_point start = Clock::now();
            while (address.find('\n') == std::string::npos && Clock::now() - start < std::chrono::seconds(10)) {
                pollfd p{out[0], POLLIN, 0};
                if (poll(&p, 1, 1000) <= 0)
                    continue;
                char buf[512];
                const ssize_t n = read(out[0], buf, sizeof buf);
                if (n <= 0)
                    break;
                address.append(buf, size_t(n));
            }
        } else {
            bus_ = 0;
        }
        close(out[0]);
        if (address.find('\n') == std::string::npos)
            return;
        address = "DBUS_SESSION_BUS_ADDRESS=" + address.substr(0, address.find('\n'));

        // The key store, unlocked with a password on its stdin; it forks and its first process
        // ends once it is on the bus.
        int in[2];
        if (pipe2(in, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> keyArgs = {"/usr/bin/gnome-keyring-daemon", "--unlock", "--components=secrets"};
        env.push_back(address);
        std::vector<char*> keyArgp = pointers(keyArgs);
        envp = pointers(env);
        pid_t keyring = 0;
        const int started = posix_spawnp(&keyring, keyArgp[0], &actions, nullptr, keyArgp.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        const char password[] = "lintra-bench";
        if (started == 0 && write(in[1], password, sizeof password - 1) < 0)
            std::fprintf(stderr, "keyring: no password written\n");
        close(in[1]);
        int status = 0;
        if (started != 0 || waitpid(keyring, &status, 0) != keyring || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return;
        address_ = address;
    }
    // The key store ends with its bus.
    ~KeyringSession() { stop(bus_); }
    KeyringSession(const KeyringSession&) = delete;
    KeyringSession& operator=(const KeyringSession&) = delete;

    // "DBUS_SESSION_BUS_ADDRESS=...", or empty when the bus or the key store did not start.
    const std::string& address() const { return address_; }

private:
    Home home_;
    pid_t bus_ = 0;
    std::string address_;
};

std::string readText(const fs::path& file)
{
    std::string text;
    if (FILE* f = std::fopen(file.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

// The string value of "key" in a small JSON text, or empty.
std::string jsonString(const std::string& text, const std::string& key)
{
    const size_t k = text.find("\"" + key + "\"");
    const size_t open = k == std::string::npos ? k : text.find('"', text.find(':', k) + 1);
    const size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    return close == std::string::npos ? std::string() : text.substr(open + 1, close - open - 1);
}

// The app's folder again, with its settings pointing at `port`: the app reads them from beside
// its executable. The executable is copied (its own folder is where it looks), the rest linked.
class AppCopy {
public:
    explicit AppCopy(int port)
    {
        std::string pattern = (fs::temp_directory_path() / "lintra-app-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        root_ = pattern;
        const fs::path original = fs::path(LINTRA_APP_PATH).parent_path();
        std::error_code error;
        fs::copy_file(LINTRA_APP_PATH, root_ / "lintra-teacher", error);
        for (const char* shared : {"config", "fonts", "lintra-app.so", "lintra_media.so"})
            if (fs::exists(original / shared))
                fs::create_symlink(original / shared, root_ / shared, error);
        std::string settings = readText(original / "Application.xml");
        const std::string from = "127.0.0.1:8765", to = "127.0.0.1:" + std::to_string(port);
        for (size_t at = settings.find(from); at != std::string::npos; at = settings.find(from, at + to.size()))
            settings.replace(at, from.size(), to);
        if (FILE* f = std::fopen((root_ / "Application.xml").c_str(), "w")) {
            std::fwrite(settings.data(), 1, settings.size(), f);
            std::fclose(f);
        }
        ok_ = !error && fs::exists(root_ / "lintra-teacher") && settings.find(to) != std::string::npos;
    }
    ~AppCopy()
    {
        std::error_code ignored;
        if (!root_.empty())
            fs::remove_all(root_, ignored);
    }
    AppCopy(const AppCopy&) = delete;
    AppCopy& operator=(const AppCopy&) = delete;

    bool ok() const { return ok_; }
    std::string executable() const { return (root_ / "lintra-teacher").string(); }

private:
    fs::path root_;
    bool ok_ = false;
};

void BM_SignedInMemory(benchmark::State& state)
{
    const DemoServer server;
    if (server.port() <= 0) {
        state.SkipWithError("the demo server did not start");
        for (auto _ : state) {
        }
        return;
    }
    const AppCopy copy(server.port());
    const std::string account = readText(fs::path(DEVSERVER_FIXTURES) / "account.json");
    const Program signedIn{
        "app",
        {copy.executable(), "--scale", "1", "--sign-in-until-home-idle"},
        "home-idle-rss",
        {"LINTRA_BENCH_USER=" + jsonString(account, "username"), "LINTRA_BENCH_PASSWORD=" + jsonString(account, "password")},
        false};
    Side app(signedIn);
    Side bare(kBare);
    int i = 0;
    for (auto _ : state) {
        if (!copy.ok())
            break;
        for (Side* side : i++ % 2 ? std::vector<Side*>{&app, &bare} : std::vector<Side*>{&bare, &app}) {
            const Home fresh;
            side->record(runOnce(side->program, fresh));
        }
    }
    g_summary.push_back("signed in with the demo data, home screen idle, " + std::to_string(g_runs) + " runs of each:");
    g_summary.push_back(compare(state, "  RSS at home idle", "idle_MiB", "MiB", "app", app.homeIdle, "bare", bare.peak));
    g_summary.push_back(compare(state, "  peak RSS", "rss_MiB", "MiB", "app", app.peak, "bare", bare.peak));
    state.counters["app_failed"] = app.failed;
    for (const auto& [reason, count] : app.failures)
        g_summary.push_back("  FAILED: app " + std::to_string(count) + " of " + std::to_string(g_runs) + " runs: " + reason);
    if (!copy.ok())
        state.SkipWithError("no copy of the app folder");
    else if (app.peak.count() == 0 || bare.peak.count() == 0)
        state.SkipWithError("every run of one side failed");
}

void BM_FirstStart(benchmark::State& state) { compareStarts(state, false); }
void BM_EverydayStartX11(benchmark::State& state)
{
    const XServer x;
    if (x.display().empty()) {
        state.SkipWithError("no X server (Xvfb) could be started");
        for (auto _ : state) {
        }
        return;
    }
    g_display = x.display();
    compareStarts(state, true, " on an X server (Xvfb)");
    g_display.clear();
}
void BM_EverydayStart(benchmark::State& state) { compareStarts(state, true); }
void BM_EverydayStartKeyStore(benchmark::State& state)
{
    const KeyringSession keyring;
    if (keyring.address().empty()) {
        state.SkipWithError("no session bus with a key store (dbus-daemon, gnome-keyring-daemon)");
        for (auto _ : state) {
        }
        return;
    }
    g_sessionBus = keyring.address();
    compareStarts(state, true, " with a session bus and key store");
    g_sessionBus.clear();
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    g_runs = intArgument(argc, argv, "runs", g_runs);
    for (auto* b : {benchmark::RegisterBenchmark("BM_FirstStart", BM_FirstStart),
                    benchmark::RegisterBenchmark("BM_EverydayStart", BM_EverydayStart),
                    benchmark::RegisterBenchmark("BM_EverydayStartKeyStore", BM_EverydayStartKeyStore),
                    benchmark::RegisterBenchmark("BM_EverydayStartX11", BM_EverydayStartX11),
                    benchmark::RegisterBenchmark("BM_SignedInMemory", BM_SignedInMemory)})
        b->Iterations(g_runs)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nEach iteration above is one run of each side. Medians and mins:\n");
    for (const std::string& line : g_summary)
        std::printf("%s\n", line.c_str());
    return 0;
}
