#include "menu/Upload.hpp"

#include "menu/RoomMenu.hpp"
#include "menu/UpdateServer.hpp"
#include "platform/Compare.hpp"
#include "platform/files/Ini.hpp"
#include "platform/files/SafeFile.hpp"
#include "platform/files/SaveLock.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/gfx/Fonts.hpp"
#include "platform/input/Input.hpp"
#include "platform/net/Http.hpp"
#include "platform/runtime/Fields.hpp"
#include "platform/runtime/World.hpp"
#include "platform/window/Window.hpp"
#include "shell/Depths.hpp"
#include "shell/Globals.hpp"
#include "shell/Launch.hpp"
#include "shell/Rooms.hpp"

namespace md {

namespace {

constexpr const char* kLocalManifest = "version.ini";
constexpr Rgb kPurple{128, 0, 128};
constexpr Rgb kShadow{64, 64, 64};

void clearManifest() {
    G.currentLastVersion.clear();
    G.nameLastVersion.clear();
    G.dateLastVersion.clear();
}

// Keeps a reference to the caption, so the string has to outlive it.
struct Answer {
    const std::string& text;
    double x, y;
};

// The box of the caption's own size, centred on its point; its edges are outside.
bool over(Canvas& c, std::string_view font, const Answer& a, double px, double py) {
    const TextSize s = c.measure(font, a.text);
    return gt(px, a.x - s.width / 2) && lt(px, a.x + s.width / 2) && gt(py, a.y - s.height / 2) &&
           lt(py, a.y + s.height / 2);
}

// Under the folder's lock: another copy's start-up tidy would take our
// temporary file for a dead one.
bool saveManifest(const std::string& body) {
    const SaveLock lock(launch.dataDir);
    return writeFileAtomic(savePath(kLocalManifest), body);
}

// A server's texts go on one line of the prompt: a sane length and whole
// characters (and drawn as literalText).
constexpr size_t kMaxPromptValue = 40;

std::string promptValue(const std::string& s) {
    size_t end = 0;
    for (size_t chars = 0; end < s.size() && chars < kMaxPromptValue; ++chars)
        do
            ++end;
        while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80);
    return s.substr(0, end);
}

} // namespace

void Upload::create() {
    depth = depth::kPrompt;
    if (!eq(G.checkUpdate, 1)) {
        destroy();
        return;
    }
    server = updateServer();
    if (server.empty()) {
        // No server named: nothing to ask, and no check that could end.
        destroy();
        return;
    }
    url = world().services.http.get(manifestUrl(server));
    stage = 0;
    cancelUpdateProcess = 0;
}

void Upload::httpAnswer(const HttpAnswer& a) {
    if (!eq(stage, 0) || a.id != url)
        return;
    // Only a whole, successful answer is a manifest; an error page or a cut-off
    // body ends the check as an empty one does, and the last good file stays.
    // An empty body (a 204, or a 200 with nothing) is no manifest either.
    const bool manifest = a.ok && a.status >= 200 && a.status < 300 && !a.body.empty() &&
                          a.body.size() <= kMaxManifest;
    if (manifest && saveManifest(a.body)) {
        stage = 1;
        return;
    }
    clearManifest();
    stage = 2;
}

void Upload::readManifest() {
    const Ini ini = Ini::load(savePath(kLocalManifest));
    G.currentLastVersion = promptValue(ini.text("StableVersion", "currentLastVersion", ""));
    G.nameLastVersion = promptValue(ini.text("StableVersion", "nameLastVersion", ""));
    G.dateLastVersion = promptValue(ini.text("StableVersion", "dateLastVersion", ""));
    stage = 2;
}

void Upload::judgeManifest() {
    // Empty texts also differ from kVersion, so the message flag goes up below as well; step sees
    // the cancel right after and lowers it within the same call.
    if (G.currentLastVersion.empty() && G.nameLastVersion.empty() && G.dateLastVersion.empty())
        cancelUpdateProcess = 1;
    // Any other text, an older version among them, is news.
    if (G.currentLastVersion != kVersion)
        G.showUpdateMessage = 1;
    else
        cancelUpdateProcess = 1;
}

void Upload::answerPrompt() {
    const Input& in = world().services.input;
    // `onYes` and `onNo` come from the last drawGui, so a press is judged by what was on screen.
    if (in.mousePressed() && eq(onYes, 1)) {
        world().services.window.openUrl(downloadPage(server, G.lang));
        world().endGame();
    }
    if (in.mousePressed() && eq(onNo, 1))
        cancelUpdateProcess = 1;
    if (in.pressed(Key::Escape) || in.pressed(Key::Backspace))
        cancelUpdateProcess = 1;
}

void Upload::step() {
    // Reading sets stage 2, so a saved manifest is read and judged in one step. Judging repeats on
    // later steps while the prompt is up.
    if (eq(stage, 1))
        readManifest();
    if (eq(stage, 2))
        judgeManifest();
    // The refusal lands a frame after its press, so the menu never sees it.
    if (eq(cancelUpdateProcess, 1)) {
        G.showUpdateMessage = 0;
        // With this flag at 0, an Upload created later removes itself in create.
        G.checkUpdate = 0;
        destroy();
        return;
    }
    if (eq(G.showUpdateMessage, 1))
        answerPrompt();
}

void Upload::drawGui(Canvas& c) {
    if (!eq(G.showUpdateMessage, 1))
        return;
    World& w = world();
    const double width = w.services.window.width(), height = w.services.window.height();
    const double guiScale = width / kMenuViewWidth;
    const std::string line1 = G.text_newVersionAvaliable + " " + literalText(G.currentLastVersion) +
                              " (" + literalText(G.nameLastVersion) + ") " + G.text_uploadedOn +
                              " " + literalText(G.dateLastVersion);
    const std::string_view font =
        lt(w.services.window.display().width, 1450) ? "fnt_promptSmall" : "fnt_promptLarge";
    const double x = width / 2, y = height / 2 + 25;
    const double points = c.fonts().size(font);
    const double lineStep = 1.25 * points, distance = points * 100 / 24;
    const double half = marg * c.measure(font, line1).height;
    c.rect(-2 * edg, y - half - edg, width + 2 * edg, y + half + edg, kPurple);
    c.rect(-edg, y - half, width + edg, y + half, kWhite);

    TextDraw t{.font = font, .halign = HAlign::Center, .valign = VAlign::Middle};
    auto say = [&](std::string_view text, double tx, double ty, Rgb colour, double alpha) {
        t.x = tx, t.y = ty, t.alpha = alpha;
        c.text(text, t.color(colour));
    };
    say(line1, x, y - 1.5 * lineStep, kBlack, 1);
    say(G.text_downloadIt, x, y - 0.5 * lineStep, kBlack, 1);
    const double px = w.services.input.pointerX(), py = w.services.input.pointerY();
    const Answer yes{G.text_yes, x - distance, y + 1.5 * lineStep};
    const Answer no{G.text_no, x + distance, y + 1.5 * lineStep};
    onYes = over(c, font, yes, px, py) ? 1 : 0;
    onNo = over(c, font, no, px, py) ? 1 : 0;
    for (const auto& [answer, hovered] : {std::pair{yes, onYes}, std::pair{no, onNo}}) {
        if (eq(hovered, 1))
            say(answer.text, answer.x + disShadow, answer.y + disShadow, kShadow, alphashadow);
        say(answer.text, answer.x, answer.y, kBlack, 1);
    }

    const RoomMenu* menu = w.find<RoomMenu>();
    if (menu && eq(menu->pointer.showMouseMoved, 1))
        c.sprite({.sprite = "spr_mouse",
                  .x = px,
                  .y = py,
                  .xscale = guiScale,
                  .yscale = guiScale,
                  .tint = menu->pointer.colorMouse,
                  .alpha = menu->logo.alphaLogo});
}

namespace {

constexpr auto kFields = fieldTable<Upload>({
    field<&Upload::url>("url"),
    field<&Upload::stage>("step"),
    field<&Upload::cancelUpdateProcess>("cancelUpdateProcess"),
    field<&Upload::onYes>("onYes"),
    field<&Upload::onNo>("onNo"),
    field<&Upload::edg>("edg"),
    field<&Upload::marg>("marg"),
    field<&Upload::alphashadow>("alphashadow"),
    field<&Upload::disShadow>("disShadow"),
    field<&Upload::server>("server"),
});

} // namespace

void Upload::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
