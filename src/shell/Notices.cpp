/*
 * Queues messages for the player and serves the front one as text, one call per frame.
 * tellPlayer() fills the queue, noticeLine() counts calls and moves on, and resetNotices() clears
 * the queue, the counter and the memory of kinds already told.
 */
#include "shell/Notices.hpp"

#include "platform/gfx/Fonts.hpp"

#include <deque>
#include <set>

namespace md {

namespace {

// Five seconds at the game's 60 frames.
constexpr int kFramesShown = 300;

struct Wording {
    const char *en, *es, *ca;
};

Wording wording(Notice n) {
    switch (n) {
    case Notice::RecordsReset:
        return {"Your records could not be read and start again. The old file is kept as %.",
                "No se pudieron leer tus récords y empiezan de nuevo. El archivo antiguo se "
                "guarda como %.",
                "No s'han pogut llegir els teus rècords i comencen de nou. El fitxer antic es "
                "conserva com a %."};
    case Notice::RecordsNotSaved:
        return {"Your records could not be saved (%).", "No se pudieron guardar tus récords (%).",
                "No s'han pogut desar els teus rècords (%)."};
    case Notice::SettingsNotSaved:
        return {"Your settings could not be saved (%).", "No se pudieron guardar tus ajustes (%).",
                "No s'han pogut desar els teus ajustos (%)."};
    }
    return {"", "", ""};
}

struct Told {
    Notice kind;
    std::string detail;
};

std::set<Notice> told;
std::deque<Told> pending;
int shownFor = 0;

} // namespace

// The set outlives the queue entry, so a second notice of the same kind is dropped even after the
// first has gone, and its detail with it.
void tellPlayer(Notice n, const std::string& detail) {
    if (told.insert(n).second)
        pending.push_back({n, detail});
}

std::string noticeLine(std::string_view lang) {
    // Calls 1 to 300 show a notice; call 301 drops it and shows the next at once, with its count
    // at 1. With nothing queued the count stands still.
    if (!pending.empty() && shownFor >= kFramesShown) {
        pending.pop_front();
        shownFor = 0;
    }
    if (pending.empty())
        return {};
    ++shownFor;
    const Wording w = wording(pending.front().kind);
    std::string line = lang == "es" ? w.es : lang == "ca" ? w.ca : w.en;
    // The detail is a path or a reason: a '#' in it is no line break.
    if (const size_t at = line.find('%'); at != std::string::npos)
        line.replace(at, 1, literalText(pending.front().detail));
    return line;
}

void resetNotices() {
    told.clear();
    pending.clear();
    shownFor = 0;
}

} // namespace md
