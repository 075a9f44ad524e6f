// A game that derives from the library's classes as any game does, built against the shared library alone: an
// application, a script, a member of the cast and a listener, each overriding virtual operations that the library
// calls. It checks that the library calls the overrides, that `dynamic_cast` works on objects that the library made,
// and that the library catches what a member throws. Its classes derived from each stock layout and dialog call what
// these give their subclasses, so that all of it has to link, and it checks their answers. It prints one line for each
// check that fails and exits with 1; with 0 when all hold.
//
// It needs no window manager: SDL's dummy drivers do.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/AnimationManager.h"
#include "app/Application.h"
#include "app/Korvane.h"
#include "cast/Cast.h"
#include "cast/CastMember.h"
#include "cast/listeners/RemoveListener.h"
#include "dialogs/controls/ControlButton.h"
#include "foundation/Debug.h"
#include "graphics/Canvas.h"
#include "shell/AppScript.h"
#include "shell/ShellIds.h"
#include "stock/ConfigFileDeleteNameDialog.h"
#include "stock/ConfigFileEnterNameDialog.h"
#include "stock/ConfigFileFormDialog.h"
#include "stock/ConfigFileHighDetailDialog.h"
#include "stock/ConfigFileLoginDialog.h"
#include "stock/ConfigFilePlayAsDialog.h"
#include "stock/ConfigFilePlayers.h"
#include "stock/ConfigFileRulesDialog.h"
#include "stock/ConfigFileTellAFriendDialog.h"
#include "stock/DeleteNameDialog.h"
#include "stock/EnterNameDialog.h"
#include "stock/FormDialog.h"
#include "stock/HighDetailDialog.h"
#include "stock/LoginDialog.h"
#include "stock/MenuDialog.h"
#include "stock/OptionsDialog.h"
#include "stock/PlayAsDialog.h"
#include "stock/RulesDialog.h"
#include "stock/StockDialog.h"
#include "stock/StockLayout.h"
#include "stock/TellAFriendDialog.h"

namespace {

constexpr int kFrames = 10;
constexpr int kLeavingFrame = 5;

constexpr char kLayoutPath[] = "cfg/dgame.cfg";
constexpr char16_t kLayoutFile[] = u"cfg/dgame.cfg";

int failures = 0;

void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
}

/// Throws from its first frame step, which the cast catches, and counts the later ones.
class Sprite : public CastMember {
public:
    using CastMember::CastMember;

    void Animate(uint32_t now) override {
        CastMember::Animate(now);
        if (++steps == 1) throw std::runtime_error("thrown by the game");
    }

    int steps = 0;
};

class Watcher : public RemoveListener {
public:
    void Remove(CastMember* member, bool) override { removedSprite = dynamic_cast<Sprite*>(member) != nullptr; }

    bool removedSprite = false;
};

class GameScript : public AppScript {
public:
    using AppScript::AppScript;

    void DoState(int newState) override {
        ++states;
        AppScript::DoState(newState);
    }
    void DoScript(uint32_t now) override {
        ++frames;
        AppScript::DoScript(now);
    }

    int states = 0;
    int frames = 0;
};

/// A game's layout derived from `Layout`, which reads a section of its own with each reader that the stock layouts
/// give their subclasses.
template <typename Layout>
class GameLayout : public Layout {
public:
    template <typename... Args>
    explicit GameLayout(Args&&... args) : Layout(std::forward<Args>(args)...) {
        const std::u16string badge = u"badge";
        this->ReadButton(badge, image, pos);
        this->ReadInput(badge, font, pos, size, width, color, shadowColor);
        this->ReadLabel(badge, font, pos, width, color, shadowColor);
        image = this->ReadImage(badge);
        icon = this->KeepImage(this->SmartNewImage(badge, u"iconname", u"icon"));
        font = this->ReadFont(badge);
        pos = this->ReadPos(badge);
        size = this->ReadSize(badge);
        color = this->ReadColor(badge, u"col");
        shadowColor = this->ReadColor(badge, u"shadowcol", Color::White());
        width = this->ReadRequired(badge, u"width").ToInt();
        this->ReadControl(button, badge);
        if constexpr (std::is_base_of_v<Kv::ConfigFileFormDialog, Layout>) {
            this->ReadTitleAndRefusal();
            motto = this->ReadText(u"motto");
        }
    }

    /// What the file says, as each layout read it.
    void CheckReads() const {
        Check(!image && !icon && !font, "a layout's own section without an image or a font has none");
        Check(pos == KvPoint(3, 4) && size == Dimension(50, 20), "a layout reads its own position and size");
        Check(color == Color(1, 2, 3) && shadowColor == Color::White(), "a layout reads its own colours");
        Check(width == 7, "a layout reads a required key of its own");
        Check(button.position == KvPoint(3, 4), "a layout reads a control of its own");
        if constexpr (std::is_base_of_v<Kv::ConfigFileFormDialog, Layout>) {
            Check(this->titleText == u"Title" && motto == u"Onward", "a form's layout reads its texts");
        }
    }

private:
    Image* image = nullptr;
    Image* icon = nullptr;
    Font* font = nullptr;
    KvPoint pos;
    Dimension size;
    Color color;
    Color shadowColor;
    int width = 0;
    ControlButton button;
    std::u16string motto;
};

/// The bases of the stock layouts and of the forms' layouts, whose constructors are for subclasses alone.
class PlainLayout : public Kv::StockLayout {
public:
    PlainLayout() : StockLayout(u"PlainLayout", kLayoutFile, nullptr, false) {}
};

class FormLayout : public Kv::ConfigFileFormDialog {
public:
    FormLayout() : ConfigFileFormDialog(u"FormLayout", kLayoutFile, nullptr, false, false) {}
};

/// A game's dialog derived from `Dialog`, which calls the helpers that the stock dialogs give their subclasses.
template <typename Dialog>
class GameDialog : public Dialog {
public:
    template <typename... Args>
    explicit GameDialog(Args&&... args) : Dialog(std::forward<Args>(args)...) {}

    void CheckHelpers(const Kv::ConfigFileFormDialog& form) {
        this->PlaySelectSound();
        Check(this->Entry(nullptr).empty() && Dialog::kStaysOpen == 0, "a dialog's helpers answer");
        if constexpr (std::is_base_of_v<Kv::FormDialog, Dialog>) {
            this->AddFirstInput(form);
            this->AddSecondInput(form, u'*');
            // A text without a font gives no item.
            Check(!this->AddTitleLine(form) && !this->AddFirstLabel(form, u"From", 0) &&
                      !this->AddSecondLabel(form, u"To", 0),
                  "a form adds no text without fonts");
            Check(this->LabelShadowDepth(form) == 1, "a form's labels have the shadow of the first");
        }
    }
};

/// The base of the forms, whose constructor is for subclasses alone.
class PlainForm : public Kv::FormDialog {
public:
    PlainForm(ConfigFile* layout, Cast* cast) : FormDialog(layout, cast, 1, nullptr) {}
};

class GameOptions : public GameDialog<OptionsDialog> {
public:
    using GameDialog::GameDialog;

    bool Untouched() const { return !changed && !musicPreview && previewChannel == nullptr; }
};

class GameMenu : public MenuDialog {
public:
    using MenuDialog::MenuDialog;

    int RepositionControls(int top, int width) override { return MenuDialog::RepositionControls(top, width); }
};

class Game : public Korvane {
public:
    ~Game() override { delete _sprite; }

    bool OnInit(int argc, char** argv) override {
        if (!Korvane::OnInit(argc, argv)) return false;

        _script = std::make_unique<GameScript>(this, animationManager->GetGameTime());
        animationManager->SetScript(_script.get());
        // Until the game starts, the screen shows the script's own cast.
        _sprite = new Sprite(_script->GetMenuCast(), 10, 10, 1);
        _sprite->SetRemoveListener(&_watcher);
        _sprite->DeleteOnRemovedFromCast(false);
        CheckStockClasses(_script->GetMenuCast());
        return true;
    }

    void DoIt() override {
        Korvane::DoIt();
        ++_frames;
        if (_frames == kLeavingFrame) {
            CheckLibraryObjects();
            _sprite->SetCast(nullptr);
        }
        if (_frames == kFrames) Quit(Kv::ExitCode::Normal);
    }

    std::u16string GetGameName() override { return u"Derived"; }

    /// After the game has ended.
    void CheckCalls() const {
        Check(_frames == kFrames, "the application's DoIt runs each frame");
        Check(_script->states > 0, "the script's DoState runs");
        Check(_script->frames >= kFrames - 1, "the script's DoScript runs each frame");
        Check(_sprite->steps > 1, "the member's Animate runs again after it threw");
        Check(_watcher.removedSprite, "the listener hears of the removed member, which casts back to its own class");
    }

private:
    /// Objects that the library made, seen through a base.
    void CheckLibraryObjects() {
        Debug* manager = _sprite->GetAnimationManager();
        Check(dynamic_cast<AnimationManager*>(manager) == GetAnimationManager(), "a down cast to AnimationManager");
        Check(dynamic_cast<Canvas*>(manager) != nullptr, "a down cast to Canvas");
        Check(typeid(*manager) == typeid(AnimationManager), "the type of the library's manager");
        Debug* cast = _sprite->GetCast();
        Check(dynamic_cast<Cast*>(cast) != nullptr, "a down cast to Cast");
        Check(dynamic_cast<Korvane*>(static_cast<Debug*>(Korvane::GetApp())) == this, "a down cast to Korvane");
    }

    /// Layouts and dialogs of the game's own, made and gone at once.
    void CheckStockClasses(Cast* cast) {
        GameLayout<PlainLayout> plain;
        GameLayout<FormLayout> form;
        GameLayout<ConfigFileDeleteNameDialog> deleteName(kLayoutFile, nullptr, false);
        GameLayout<ConfigFileEnterNameDialog> enterName(kLayoutFile, nullptr, false);
        GameLayout<ConfigFileHighDetailDialog> highDetail(kLayoutFile, nullptr, false);
        GameLayout<ConfigFileLoginDialog> login(kLayoutFile, nullptr, false);
        GameLayout<ConfigFilePlayAsDialog> playAs(kLayoutFile, nullptr, false);
        GameLayout<ConfigFileRulesDialog> rules(kLayoutFile, nullptr, false);
        GameLayout<ConfigFileTellAFriendDialog> tellAFriend(kLayoutFile, nullptr, false);
        plain.CheckReads();
        form.CheckReads();
        deleteName.CheckReads();
        enterName.CheckReads();
        highDetail.CheckReads();
        login.CheckReads();
        playAs.CheckReads();
        rules.CheckReads();
        tellAFriend.CheckReads();

        ConfigFilePlayers players(u"players.cfg");
        GameDialog<Kv::StockDialog> stock(&plain, cast, 1, nullptr, nullptr);
        GameDialog<PlainForm> plainForm(&form, cast);
        GameDialog<DeleteNameDialog> deleteDialog(&deleteName, cast, ShellDialogId::DeleteName, nullptr, u"Ann",
                                                  nullptr);
        GameDialog<EnterNameDialog> enterDialog(&enterName, cast, ShellDialogId::EnterName, u"",
                                                std::vector<std::u16string>{u"Bob"}, nullptr);
        GameDialog<HighDetailDialog> highDetailDialog(&highDetail, cast, ShellDialogId::HighDetail, nullptr, nullptr);
        GameDialog<LoginDialog> loginDialog(&login, cast, 9, nullptr);
        GameDialog<PlayAsDialog> playAsDialog(&players, &playAs, _script.get(), cast, ShellDialogId::PlayAs, nullptr,
                                              this, nullptr);
        GameDialog<RulesDialog> rulesDialog(&rules, cast, ShellDialogId::Rules, nullptr, nullptr);
        GameDialog<TellAFriendDialog> tellAFriendDialog(&tellAFriend, cast, ShellDialogId::TellAFriend, nullptr);
        GameOptions options(this, _script.get(), GetGameSettings(), &plain, &highDetail, &tellAFriend, cast,
                            ShellDialogId::Options, nullptr, nullptr);
        stock.CheckHelpers(form);
        plainForm.CheckHelpers(form);
        deleteDialog.CheckHelpers(form);
        enterDialog.CheckHelpers(form);
        highDetailDialog.CheckHelpers(form);
        loginDialog.CheckHelpers(login);
        playAsDialog.CheckHelpers(form);
        rulesDialog.CheckHelpers(form);
        tellAFriendDialog.CheckHelpers(tellAFriend);
        options.CheckHelpers(form);
        Check(options.Untouched(), "the options dialog starts unchanged");

        GameMenu menu(&plain, cast, 10, nullptr);
        Check(menu.RepositionControls(0, 100) >= 0, "a menu arranges its controls");
    }

    std::unique_ptr<GameScript> _script;
    Sprite* _sprite = nullptr;
    Watcher _watcher;
    int _frames = 0;
};

/// The stock layouts share a file, whose section [badge] is the game's, and [info] and [text] the forms'.
void WriteLayout() {
    ConfigFile::TurnEncryption(false);
    std::filesystem::create_directories("cfg");
    std::ofstream(kLayoutPath) << "[badge]\npos=3,4\ndim=50,20\ncol=1,2,3\nwidth=7\nlimit=5\n"
                                  "[info]\nshadowcol=0,0,0\n"
                                  "[text]\ntitle=Title\nnotvalid=No\nmotto=Onward\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (!Korvane::OkToRun(0, u"", true)) {
        std::fputs("FAILED: another copy runs\n", stderr);
        return 1;
    }

    auto game = std::make_unique<Game>();
    WriteLayout();
    const int code = Application::Execute(argc, argv);
    Check(code == Kv::ExitCode::Normal, "the game ends normally");
    game->CheckCalls();
    game.reset();
    Korvane::ExitChecks();
    return failures == 0 ? 0 : 1;
}
