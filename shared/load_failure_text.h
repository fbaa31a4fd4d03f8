#pragma once

// What the web page says when it cannot start, in its message box titled
// with the program's name: the lead, then one reason. "{answer}" stands for
// the server's answer ("404 Not Found"). Only the page shows these; they
// live here with the window's other texts so that every text has one home.
namespace load_failure {

inline constexpr const char* title = "VK Calculator";
inline constexpr const char* lead = "The calculator could not be loaded: ";

struct Reason {
    const char* name;
    const char* text;
};

inline constexpr Reason reasons[] = {
    {"engineMissing",
     "the site did not send its engine (the server answered {answer}); reload the page, or ask whoever runs "
     "the site to copy all of the site's files onto it again."},
    {"scriptMissing",
     "the site did not send its script; reload the page, or ask whoever runs the site to copy all of the "
     "site's files onto it again."},
    {"damaged",
     "its engine arrived damaged; reload the page, or ask whoever runs the site to copy the site's files onto "
     "it again, unchanged (as binary files)."},
    {"network", "the network failed while its engine was on its way; reload the page once you are online, or ask "
                "whoever runs the site whether it is up."},
    {"unsupported",
     "this browser does not run WebAssembly, which the calculator needs; open the page in a current browser, "
     "or ask whoever runs the site which browsers it works in."},
    {"disk", "the page was opened from the disk, where browsers do not run its engine; open it through a web server "
             "instead: run scripts/web.sh in the calculator's sources, or serve this folder with any web server (for "
             "example python3 -m http.server in it) and open the address it prints."},
};

}  // namespace load_failure
