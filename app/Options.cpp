/*
 * Turns the program's arguments into an Options value and checks them in two stages. ParseOptions
 * looks only at the words themselves and at which options may stand together; CheckOptionPaths
 * then takes the filled Options to the file system, so it belongs after a successful parse. Both
 * return nullopt when all is well and otherwise the text of the first problem met, leaving
 * printing and exiting to the caller.
 */
#include "app/Options.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>

namespace qorvan {
namespace {

// A campaign is a long session, not an endless one.
constexpr int kMaxCampaign = 100000;

// Succeeds only when the whole text is one number that fits T: "12" passes, while "12s", " 12",
// "+12" and an empty text fail. Ranges are left to the caller.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars stops quietly at the first character it cannot use, so "12s" gives no error;
  // comparing ptr with the end is what catches the rest.
  return ec == std::errc() && ptr == end;
}

}  // namespace

// The text is one literal that lives as long as the program, so the caller frees nothing. Its
// ranges and defaults are written by hand and must be changed together with the checks in
// ParseOptions.
const char* UsageText() {
  return "usage: qorvan [options]\n"
         "  --headless          run without a window (frames at a fixed 60 Hz)\n"
         "  --autoplay          a bot plays the mission through the touch screen, as a player\n"
         "                      would; the run ends once it has played through the end panels;\n"
         "                      with --screenshot the picture shows the bot's mission at --at\n"
         "  --until SECONDS     headless: stop after this much game time at most (default 30,\n"
         "                      with --autoplay 600)\n"
         "  --level N           start at level index N (0-9); stored like a normal level choice\n"
         "  --campaign N        with --autoplay: start at the splash and play N missions through\n"
         "                      every screen (menu, shop, end panels, ads), one line per mission\n"
         "  --scene NAME        start in this scene: Splash, MenuScene or GamePlay (default:\n"
         "                      the window starts at Splash, a headless run at GamePlay)\n"
         "  --data DIR          designer data folder (default: the game's data/)\n"
         "  --data-dir DIR      where preferences, journals and logs live\n"
         "  --seed N            random seed for a repeatable run (default 1)\n"
         "  --show-analytics    print analytics events as they are sent\n"
         "  --trace-ai          print a line each time a brain-driven character enters an\n"
         "                      action node: ai <character>: <Class> \"<node>\"\n"
         "  --trace-sound       headless: print \"sound <name>\" for every sound started\n"
         "  --screenshot FILE   draw the game off screen and write a PNG, then exit\n"
         "  --at SECONDS        with --screenshot: the game time to take it at (default 0)\n"
         "  --click NAME        with --screenshot: click the button of that name before the\n"
         "                      picture (repeat it for several clicks, spread over --at)\n"
         "  --help              this text\n"
         "A headless run prints one line per game event (phase started, kill, panel shown,\n"
         "agent hit, mission won or failed) and a last summary line. Exit code: 0 when the\n"
         "mission is won, 3 when it is failed, 4 when the time ran out first, 1 when the game\n"
         "data cannot be loaded, 2 for a bad command line.\n";
}

// Walks the arguments once, then checks combinations. `out` is written as it goes, so after an
// error it may be half filled. A repeated option overwrites its earlier value, except --click,
// which collects.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& out) {
  // Needed because screenshotAt is 0 by default: the value alone cannot tell "--at 0" from no
  // --at.
  bool atGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--show-analytics") {
      out.showAnalytics = true;
    } else if (a == "--trace-ai") {
      out.traceAi = true;
    } else if (a == "--trace-sound") {
      out.traceSound = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--data" || a == "--data-dir" || a == "--until" || a == "--level" ||
               a == "--seed" || a == "--screenshot" || a == "--at" || a == "--scene" ||
               a == "--campaign" || a == "--click") {
      // Tested before the index moves on, so the last argument never reads past the end. The next
      // word is taken as the value whatever it looks like, even if it starts with "--".
      if (i + 1 >= args.size()) return a + " needs a value";
      const std::string* v = &args[++i];
      if (a == "--data") {
        // An empty value would quietly mean "the default": say so instead.
        if (v->empty()) return "--data needs a folder";
        out.dataFolder = *v;
      } else if (a == "--data-dir") {
        if (v->empty()) return "--data-dir needs a folder";
        out.userFolder = *v;
      } else if (a == "--scene") {
        if (v->empty()) return "--scene needs a scene name";
        out.scene = *v;
      } else if (a == "--click") {
        if (v->empty()) return "--click needs a button name";
        out.clicks.push_back(*v);
      } else if (a == "--screenshot") {
        if (v->empty()) return "--screenshot needs a file name";
        out.screenshotFile = *v;
      } else if (a == "--at") {
        float seconds = 0;
        // from_chars also reads "inf" and "nan", and NaN would slip past the `< 0` test, hence
        // isfinite.
        if (!ParseNumber(*v, seconds) || !std::isfinite(seconds) || seconds < 0)
          return "--at needs a number of seconds, not '" + *v + "'";
        out.screenshotAt = seconds;
        atGiven = true;
      } else if (a == "--until") {
        float seconds = 0;
        if (!ParseNumber(*v, seconds) || !std::isfinite(seconds) || seconds < 0)
          return "--until needs a number of seconds, not '" + *v + "'";
        out.until = seconds;
      } else if (a == "--campaign") {
        int missions = 0;
        // Zero is refused because a campaign of 0 in Options means that none was asked for.
        if (!ParseNumber(*v, missions) || missions < 1 || missions > kMaxCampaign)
          return "--campaign needs a number of missions from 1 to " + std::to_string(kMaxCampaign) +
                 ", not '" + *v + "'";
        out.campaign = missions;
      } else if (a == "--level") {
        int level = 0;
        if (!ParseNumber(*v, level) || level < 0 || level > 9)
          return "--level needs a level index from 0 to 9, not '" + *v + "'";
        out.level = level;
      } else {
        // Reached by --seed only because the outer condition lists the names; a new option added
        // there needs its own branch, or its value lands here. Being unsigned, the seed refuses
        // "-1".
        unsigned seed = 0;
        if (!ParseNumber(*v, seed)) return "--seed needs a whole number, not '" + *v + "'";
        out.seed = seed;
      }
    } else {
      return "unknown option '" + a + "'";
    }
  }
  // Combinations wait until the loop is done, so the order of the options on the command line does
  // not matter.
  if (out.campaign && !out.autoplay) return "--campaign goes with --autoplay";
  if (out.campaign && !out.scene.empty())
    return "--campaign starts at the splash; it cannot go with --scene";
  if (atGiven && out.screenshotFile.empty()) return "--at goes with --screenshot FILE";
  if (!out.clicks.empty() && out.screenshotFile.empty())
    return "--click goes with --screenshot FILE";
  if (!out.screenshotFile.empty() && out.headless)
    return "--screenshot draws the window's picture; it cannot go with --headless";
  if (!out.screenshotFile.empty() && out.campaign)
    return "--screenshot pictures one mission; it cannot go with --campaign";
  return std::nullopt;
}

std::optional<std::string> CheckOptionPaths(const Options& options) {
  namespace fs = std::filesystem;
  // With an error_code these calls report failure through it instead of throwing. Each call sets
  // it anew, so it must be read right after the call it belongs to.
  std::error_code ec;
  if (!options.dataFolder.empty() && !fs::is_directory(options.dataFolder, ec))
    return "--data " + options.dataFolder + ": not a folder";
  if (!options.userFolder.empty()) {
    const fs::path folder(options.userFolder);
    // Asked first to give a plainer message than create_directories would.
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
      return "--data-dir " + options.userFolder + ": is a file, not a folder";
    // Makes missing parents too, and an existing folder is no error. This happens before the
    // screenshot check, so the folder can remain even when that one fails.
    fs::create_directories(folder, ec);
    if (ec) return "--data-dir " + options.userFolder + ": cannot be made (" + ec.message() + ")";
  }
  if (!options.screenshotFile.empty()) {
    const fs::path file(options.screenshotFile);
    if (fs::is_directory(file, ec))
      return "--screenshot " + options.screenshotFile + ": is a folder";
    // A bare name such as "shot.png" has an empty parent path, which stands for the current
    // folder. An existing file must itself be writable; a new one needs a writable folder that is
    // already there, as none is made here.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // Found out now, not after the whole run has been drawn.
    const bool writable = fs::exists(file, ec)
                              ? ::access(file.c_str(), W_OK) == 0
                              : fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0;
    if (!writable) return "--screenshot " + options.screenshotFile + ": cannot be written";
  }
  return std::nullopt;
}

}  // namespace qorvan
