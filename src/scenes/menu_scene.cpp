// Scene 0, the main menu: the home screen with the play time and version,
// the new-game screen, the list of saves with their details, the settings
// window, links, quitting, and the games service's corner.

#include "scenes/menu_scene.h"

#include <memory>

#include "achievements/achievements_manager.h"
#include "core/load_button.h"
#include "core/mm.h"
#include "records/menu_params.h"
#include "persistence/settings.h"
#include "platform/engine.h"
#include "scenes/games_service_ui.h"
#include "scenes/scene_kit.h"

namespace bb {

namespace {

using kit::palette::dimText;

constexpr float kW = eng::kCanvasWidth;
// A y of the layout on a 16:9 (1920 tall) canvas and on the reference one,
// followed in proportion on any other shape.
float byShape(float at1920, float at2340) {
    // A straight line through the two heights that carries on past the reference one, with no
    // clamp. With the shortest canvas at 1920, a canvas of 2130 lies halfway, so byShape(165, 180)
    // gives 172.5.
    return at1920 + (at2340 - at1920) * (eng::canvasHeight() - eng::kShortestCanvas) / (2340 - eng::kShortestCanvas);
}
// The card of the new-game and saves screens.
eng::Rect cardRect() { return {40, byShape(100, 260), 1000, 1780 - byShape(60, 0)}; }
constexpr float kButtonHeight = 130;

// The list shows its entries a page at a time, three across and two down,
// each entry a portrait screenshot with the save's name under it.
constexpr int kColumns = 3;
constexpr int kRows = 2;
// Only the size lasts: relayout() works out each entry's x and y from its index. Three entries and
// two gaps come to 960, which has to fit the 1000 wide card; two rows and their gap come to 1150.
constexpr eng::Rect kEntryRect{0, 0, 300, 560};
constexpr float kEntryGap = 30;

struct Link {
    const char* caption;
    const char* address;
};
const Link kLinks[] = {
    {"Website", "https://beigebox.example/"},
    {"Privacy", "https://beigebox.example/privacy"},
};

// A save without a screenshot shows a small drawing of a beige PC and its
// monitor; 50 x 108 pixels drawn at four times.
eng::PicturePtr placeholderPicture() {
    auto p = std::make_shared<eng::Picture>(50, 108, eng::Rgba{28, 30, 38, 255});
    const eng::Rgba beige{214, 200, 162, 255}, shade{168, 154, 120, 255}, glass{60, 96, 110, 255};
    p->fillRect(9, 30, 32, 24, beige);  // monitor
    p->fillRect(12, 33, 26, 17, glass);
    p->fillRect(21, 54, 8, 3, shade);
    p->fillRect(7, 58, 36, 12, beige);  // case
    p->fillRect(10, 61, 12, 2, shade);
    p->fillRect(10, 65, 12, 2, shade);
    p->fillRect(35, 62, 4, 4, eng::Rgba{90, 170, 110, 255});
    return p;
}

// The entry has no parent, so the caller owns it through the unique_ptr. The picture and the name
// are children placed relative to it, while the LoadButton sits on the entry itself, where
// relayout() looks for it.
std::unique_ptr<eng::Object> makeSaveEntryTemplate() {
    auto entry = std::make_unique<eng::Object>("SaveEntry");
    entry->addComponent<eng::RectTransform>()->rect = kEntryRect;
    entry->addComponent<eng::Button>()->color = kit::palette::button;
    // 200 x 432 is the placeholder's 50 x 108 times four, so the drawing fills it without
    // distortion. The 50 left on either side centres it in the 300 wide entry.
    auto* shot = kit::uiObject(entry.get(), "Screenshot", {50, 16, 200, 432})->addComponent<eng::RawImage>();
    shot->texture = placeholderPicture();
    auto* name = kit::label(entry.get(), "SaveNameText", {10, 456, 280, 96}, "Save", 36, eng::Align::Center);
    entry->addComponent<LoadButton>()->saveNameText = name;
    return entry;
}

// Built once for the run: the entries copy it, so it outlives every menu scene.
const eng::Object& saveEntryTemplate() {
    // Made on the first call and then kept, so the pointer that buildSavesPanel() stores in
    // menu->loadButton stays valid when the menu is built again.
    static const std::unique_ptr<eng::Object> templ = makeSaveEntryTemplate();
    return *templ;
}

// Lays the save list out a page at a time and keeps the page controls in step.
class SaveListPages : public eng::Cloneable<SaveListPages> {
public:
    eng::Ref<eng::Label> pageText;
    eng::Ref<eng::Button> previousPageButton, nextPageButton;
    eng::ObjectRef noSavesText;

    // Called after the list has been rebuilt, and by the page buttons.
    void relayout() {
        // The component sits on the list object, and each child of that object counts as a save.
        // Anything else, such as the "no saves" text, belongs under the panel instead, or the page
        // count would be wrong.
        eng::Object& list = gameObject();
        const int count = int(list.childCount());
        // Division rounded up: 7 saves give (7 + 5) / 6 = 2 pages. An empty list gives 0, raised
        // to 1 so that the clamp below has a valid range.
        const int pages = std::max(1, (count + kPerPage - 1) / kPerPage);
        // page_ may be out of range here, because the page buttons step it unchecked and a
        // deletion can take away the last page. With 7 saves and the second page showing, losing
        // one leaves a single page, and page_ goes from 1 to 0.
        page_ = std::clamp(page_, 0, pages - 1);
        for (int i = 0; i < count; ++i) {
            eng::Object* entry = list.child(size_t(i));
            // Index 7 is cell 1 of page 1, so column 1 and row 0, which puts it at x = 330, y = 0.
            // Entries of the other pages are placed on the same cells too, but stay inactive.
            const int cell = i % kPerPage;
            const bool onPage = i / kPerPage == page_;
            entry->setActive(onPage);
            // Called with false as well as true, so an entry that leaves the page hears of it just
            // as one that comes onto it does.
            if (auto* button = entry->getComponent<LoadButton>()) button->showPicture(onPage);
            if (auto* rt = entry->getComponent<eng::RectTransform>())
                rt->rect = {float(cell % kColumns) * (kEntryRect.w + kEntryGap),
                            float(cell / kColumns) * (kEntryRect.h + kEntryGap), kEntryRect.w, kEntryRect.h};
        }
        // The page controls show only when there is more than one page.
        if (pageText) {
            // page_ counts from 0, while the player reads pages from 1.
            pageText->text = std::to_string(page_ + 1) + "/" + std::to_string(pages);
            pageText->gameObject().setActive(pages > 1);
        }
        for (auto* b : {previousPageButton.get(), nextPageButton.get()})
            if (b) b->gameObject().setActive(pages > 1);
        // At either end the button that would lead past it is disabled. With a single page both
        // conditions are false, so both buttons are off as well as hidden.
        if (previousPageButton) previousPageButton->setInteractable(page_ > 0);
        if (nextPageButton) nextPageButton->setInteractable(page_ < pages - 1);
        if (noSavesText) noSavesText->setActive(count == 0);
    }
    // Steps first and leaves the range check to the clamp in relayout(), as previousPage() does;
    // do not use page_ in between.
    void nextPage() {
        ++page_;
        relayout();
    }
    void previousPage() {
        --page_;
        relayout();
    }

private:
    static constexpr int kPerPage = kColumns * kRows;
    // Kept while the menu lives, so the saves screen opens again on the page last looked at, if
    // that page still exists.
    int page_ = 0;
};

// Every control of the menu clicks as it is tapped.
void closeWithClick(mm* menu, const kit::Window& w, const std::string& name, std::function<void()> onClose) {
    // kit::closeButton() puts one callback on both the button and the backdrop, so wrapping the
    // sound around onClose here makes a tap beside the card click too.
    kit::closeButton(w, name, [menu, onClose] {
        menu->playSound(0);
        onClose();
    });
}

eng::Button* menuButton(mm* menu, eng::Object* parent, const std::string& name, eng::Rect rect,
                        const std::string& caption, std::function<void()> onClick,
                        eng::Color color = kit::palette::button) {
    // The button is made without a callback so that the sound can be registered ahead of the
    // action. An empty onClick is allowed and gives a button that only clicks.
    eng::Button* b = kit::button(parent, name, rect, caption, {}, color);
    b->addOnClick([menu] { menu->playSound(0); });
    if (onClick) b->addOnClick(std::move(onClick));
    return b;
}

// The new-game and saves screens are screens of their own: their backdrop
// hides the home screen whole.
constexpr eng::Color kScreenBackdrop = eng::Color::rgb(24, 26, 32);

// A full screen of its own with a title and a close button.
kit::Window screen(eng::Object* canvas, mm* menu, const std::string& name, const std::string& title) {
    const eng::Rect card = cardRect();
    kit::Window w = kit::window(canvas, name, card, title);
    // Replaces the see-through colour that kit::window() gave the backdrop. The panel to change is
    // the one on w.shown; the card has its own.
    w.shown->getComponent<eng::Panel>()->color = kScreenBackdrop;
    // For "LoadPanel" the button is named "CloseLoadPanelButton". The lambda keeps just the
    // backdrop's pointer, because the local w is gone by the time it runs.
    closeWithClick(menu, w, "Close" + name + "Button", [whole = w.shown] { whole->setActive(false); });
    return w;
}

eng::Label* caption(eng::Object* parent, const std::string& name, eng::Rect rect, const std::string& text) {
    eng::Label* l = kit::label(parent, name, rect, text, 36);
    l->color = dimText;
    return l;
}

// A text field whose text label carries the controller's field name.
eng::TextField* namedField(eng::Object* parent, const std::string& name, const std::string& labelName,
                           eng::Rect rect, const std::string& placeholder) {
    eng::TextField* field = kit::textField(parent, name, rect, placeholder);
    // kit::textField() has already named the label "Text", so the new name can only be given
    // afterwards.
    field->textLabel->gameObject().setName(labelName);
    return field;
}

// Runs last in buildMenuScene(), since its buttons hold pointers to screens that must exist by
// then. On a 1920 canvas the parts stack closely: rows from 520 to 1165, links from 1180 to 1310,
// the backup text from 1320 to 1460, then the games service at 1465 and the version at 1810.
// Before moving one, check its neighbours at both 1920 and 2340.
void buildHome(eng::Object* home, mm* menu, eng::Object* newGame, eng::Object* saves, SaveListPages* pages,
               eng::Object* settingsWindow) {
    auto* title = kit::label(home, "Title", {60, byShape(110, 260), 960, 200}, "Beigebox", 130, eng::Align::Center);
    title->bold = true;
    title->color = kit::palette::accent;
    kit::label(home, "Tagline", {60, byShape(310, 470), 960, 80}, "Buy, fix and sell old computers", 40, eng::Align::Center)
        ->color = dimText;
    menu->timePlayedText = kit::label(home, "TimePlayedText", {60, byShape(400, 580), 960, 70}, "", 40, eng::Align::Center);

    const eng::Rect column{190, byShape(520, 760), 700, 150};
    const float pitch = byShape(165, 180);
    // On a 1920 canvas row 3 starts at 520 + 3 * 165 = 1015. The pitch must stay above the height
    // of 150, or the rows overlap.
    auto row = [&](int i) { return eng::Rect{column.x, column.y + i * pitch, column.w, column.h}; };
    menuButton(menu, home, "OpenNewGamePanelButton", row(0), "New game", [menu, newGame] {
        // Runs at each opening, before the panel shows, and not just once when the menu is built.
        menu->checkForDebug();
        newGame->setActive(true);
    }, kit::palette::good);
    menuButton(menu, home, "RefreshSavesButton", row(1), "Load game", [menu, saves, pages] {
        // The order matters: relayout() works on the children the list has at that moment, so the
        // refresh comes first, and the screen is shown last, already laid out.
        menu->refreshSaves();
        pages->relayout();
        saves->setActive(true);
    });
    menuButton(menu, home, "OpenSettingsWindowButton", row(2), "Settings",
               [settingsWindow] { settingsWindow->setActive(true); });
    eng::Button* quit =
        menuButton(menu, home, "QuitGameButton", row(3), "Quit", [menu] { menu->QuitGame(); }, kit::palette::danger);
    // In a browser tab the player closes the tab; a Quit there would do nothing.
    quit->gameObject().setActive(eng::Engine::get().app().canQuit());
    // Where the player can be handed a file (a browser, where there is no Quit), its row backs up and restores.
    if (eng::Engine::get().app().canExchangeFiles()) {
        // The two buttons share the 700 wide row that Quit also uses, with 20 between them. The
        // layout relies on canQuit() being false wherever files can be exchanged, as otherwise
        // they would lie over Quit.
        const eng::Rect r = row(3);
        menuButton(menu, home, "BackUpSavesButton", {r.x, r.y, 340, r.h}, "Back up saves", [menu] { menu->backUpSaves(); });
        menuButton(menu, home, "RestoreSavesButton", {r.x + r.w - 340, r.y, 340, r.h}, "Restore saves",
                   [menu] { menu->restoreSaves(); });
    }
    // Links stand 360 apart, at x = 190 and 550, so the second ends at 890 like the column above.
    // A third would start at 910, outside the column, so adding one calls for a new layout.
    for (size_t i = 0; i < std::size(kLinks); ++i) {
        const std::string address = kLinks[i].address;
        menuButton(menu, home, "OpenLink" + std::to_string(i) + "Button",
                   {190 + float(i) * 360, byShape(1180, 1520), 340, kButtonHeight}, kLinks[i].caption,
                   [menu, address] { menu->openLink(address); });
    }
    menu->backupText = kit::label(home, "BackupText", {60, byShape(1320, 1670), 960, byShape(140, 190)}, "", 36,
                                  eng::Align::Center);
    menu->backupText->color = dimText;
    // Measured up from the bottom edge instead of through byShape(), so it ends 40 above the
    // bottom on a canvas of any height.
    menu->versiontext = kit::label(home, "Versiontext", {40, eng::canvasHeight() - 110, 1000, 70}, "", 36,
                                   eng::Align::Center);
    menu->versiontext->color = dimText;
}

// Returns the backdrop and not the card, since activating the backdrop is what shows the screen.
eng::Object* buildNewGamePanel(eng::Object* canvas, mm* menu) {
    const kit::Window w = screen(canvas, menu, "NewGamePanel", "New game");
    eng::Object* panel = w.card;
    caption(panel, "NameCaption", {60, 180, 880, 60}, "Save name");
    eng::TextField* name = namedField(panel, "NameInputField", "NameInputText", {60, 245, 880, 130}, "Date and time");
    // The menu is handed the label inside the field, not the field itself; the starting year below
    // works the same way.
    menu->nameInputText = name->textLabel;
    name->onEndEdit.push_back([menu](const std::string&) { menu->checkSaveName(); });
    menu->nameMessageText = kit::label(panel, "NameMessageText", {60, 385, 880, 110}, "", 36);
    menu->nameMessageText->color = kit::palette::accent;

    caption(panel, "DifficultyCaption", {60, 510, 880, 60}, "Difficulty");
    menu->difficultyDropdown = kit::dropdown(panel, "DifficultyDropdown", {60, 575, 880, 130}, {"Easy", "Normal", "Hard"});
    // kit::dropdown() has filled in the options by now, so the value has an entry to select.
    menu->difficultyDropdown->setValue(1);

    // The children are placed from this group's corner, so they move and hide with it. It spans
    // 740 to 1300 on the card, ending just above the message at 1320.
    eng::Object* sandbox = kit::group(panel, "SmbStuff", {60, 740, 880, 560});
    caption(sandbox, "SandboxCaption", {0, 0, 880, 60}, "Sandbox");
    menu->sbmToggle = kit::toggle(sandbox, "SbmToggle", {0, 70, 880, 120}, "Sandbox game", false);
    menu->imToggle = kit::toggle(sandbox, "ImToggle", {0, 200, 880, 120}, "Unlimited money", false);
    caption(sandbox, "YearCaption", {0, 340, 880, 60}, "Starting year (1990 to 2016)");
    eng::TextField* year = namedField(sandbox, "SmbYearInputField", "SmbYearInputText", {0, 405, 880, 130}, "2000");
    year->characterLimit = 11;
    year->keyboard = eng::TextField::Keyboard::Digits;
    menu->smbYearInputText = year->textLabel;
    year->onEndEdit.push_back([menu](const std::string&) { menu->updateStartingYearText(); });
    menu->smbStuff = sandbox;
    sandbox->setActive(false);

    menu->newGameMessageText = kit::label(panel, "NewGameMessageText", {60, 1320, 880, 100}, "", 36);
    menu->newGameMessageText->color = kit::palette::accent;
    menuButton(menu, panel, "NewButton", {200, 1480, 600, 160}, "Start", [menu] { menu->New(); }, kit::palette::good);
    return w.shown;
}

// Hands back two things that buildHome() needs: the paging component as the result, and the
// screen's backdrop through `shown`.
SaveListPages* buildSavesPanel(eng::Object* canvas, mm* menu, eng::Object*& shown) {
    const kit::Window w = screen(canvas, menu, "LoadPanel", "Saved games");
    eng::Object* panel = w.card;
    shown = w.shown;
    const float gridWidth = kColumns * kEntryRect.w + (kColumns - 1) * kEntryGap;
    const float gridHeight = kRows * kEntryRect.h + (kRows - 1) * kEntryGap;
    eng::Object* list = kit::group(panel, "LoadButtonWindow", {(cardRect().w - gridWidth) / 2, 170, gridWidth, gridHeight});
    menu->loadButtonWindow = list;
    menu->loadButton = &saveEntryTemplate();
    auto* pages = list->addComponent<SaveListPages>();
    // 170 + 1150 + 50 = 1370, so the page buttons end at 1500, inside a card that is 1720 tall on
    // a 1920 canvas. A third row of entries would push them off it.
    const float rowTop = 170 + gridHeight + 50;
    pages->noSavesText = kit::label(panel, "NoSavesText", {60, 400, 880, 200},
                                    "No saved games yet. A game is saved every minute while you play.", 40,
                                    eng::Align::Center)
                             ->gameObjectPtr();
    pages->previousPageButton = menuButton(menu, panel, "PreviousPageButton", {60, rowTop, 280, kButtonHeight}, "<",
                                           [pages] { pages->previousPage(); });
    pages->pageText = kit::label(panel, "SavesPageText", {360, rowTop, 280, kButtonHeight}, "", 40, eng::Align::Center);
    pages->nextPageButton = menuButton(menu, panel, "NextPageButton", {660, rowTop, 280, kButtonHeight}, ">",
                                       [pages] { pages->nextPage(); });
    return pages;
}

// Deleting cannot be undone, so it asks first; keeping the save is the
// answer that loses nothing, so a tap beside the card means it too.
struct DeleteQuestion {
    eng::Object* window;
    eng::Label* text;
};

// The question's text starts empty. The Delete button of the options window writes it at each
// opening, because the chosen save changes.
DeleteQuestion buildDeleteSaveConfirmWindow(eng::Object* canvas, mm* menu, SaveListPages* pages) {
    const kit::Window w = kit::window(canvas, "DeleteSaveConfirmWindow", kit::centred(900, 700), "Delete save?");
    eng::Object* whole = w.shown;
    closeWithClick(menu, w, "CloseDeleteSaveConfirmWindowButton", [whole] { whole->setActive(false); });
    auto* question = kit::label(w.card, "DeleteSaveConfirmText", {50, 170, 800, 260}, "", 44, eng::Align::Center);
    menuButton(menu, w.card, "DeleteSaveButton", {50, 500, 390, 150}, "Delete", [menu, pages, whole] {
        // relayout() has to come after deleteSave(), so that the page count, the page buttons and
        // the "no saves" text follow the list as the deletion leaves it.
        whole->setActive(false);
        menu->deleteSave();
        pages->relayout();
    }, kit::palette::danger);
    menuButton(menu, w.card, "KeepSaveButton", {460, 500, 390, 150}, "Keep", [whole] { whole->setActive(false); });
    return {whole, question};
}

void buildSaveOptionsWindow(eng::Object* canvas, mm* menu, SaveListPages* pages) {
    const kit::Window w = kit::window(canvas, "SaveOptionsWindow", kit::centred(900, 800), "Saved game");
    eng::Object* card = w.card;
    eng::Object* whole = w.shown;
    closeWithClick(menu, w, "CloseSaveOptionsWindowButton", [whole] { whole->setActive(false); });
    menu->saveInfoText = kit::label(card, "SaveInfoText", {50, 170, 800, 290}, "", 40);
    menu->saveInfoText->valign = eng::VAlign::Top;
    menu->deleteKeptCopiesButton =
        &menuButton(menu, card, "DeleteKeptCopiesButton", {50, 470, 800, 120}, "Delete the kept copies",
                    [menu] { menu->deleteKeptCopies(); }, kit::palette::danger)
             ->gameObject();
    // Hidden until the menu shows it. Its place, between the info text that ends at 460 and the
    // Load button at 610, stays free meanwhile.
    menu->deleteKeptCopiesButton->setActive(false);
    menuButton(menu, card, "LoadButton", {50, 610, 390, 150}, "Load", [menu] { menu->Load(); }, kit::palette::good);
    // Made after the options window, so it is a later child of the canvas and is drawn over it.
    // The lambda below copies the struct, whose two pointers outlast this function.
    const DeleteQuestion question = buildDeleteSaveConfirmWindow(canvas, menu, pages);
    menuButton(menu, card, "OpenDeleteSaveConfirmWindowButton", {460, 610, 390, 150}, "Delete", [question] {
        question.text->text = "Delete \"" + menuParams().saveName.value_or("") +
                              "\" for good? Its game and picture cannot be brought back.";
        question.window->setActive(true);
    }, kit::palette::danger);
    menu->saveOptionsWindow = whole;
}

// A restore whose saves' names are taken asks first; a tap beside the card
// restores nothing.
void buildRestoreWindows(eng::Object* canvas, mm* menu) {
    const kit::Window w = kit::window(canvas, "RestoreQuestionWindow", kit::centred(900, 760), "Restore saves");
    eng::Object* whole = w.shown;
    closeWithClick(menu, w, "CloseRestoreQuestionWindowButton", [whole] { whole->setActive(false); });
    menu->restoreQuestionText = kit::label(w.card, "RestoreQuestionText", {50, 170, 800, 360}, "", 40, eng::Align::Center);
    menuButton(menu, w.card, "RestoreKeepingBothButton", {50, 560, 390, 150}, "Keep both",
               [menu] { menu->restoreKeepingBoth(); }, kit::palette::good);
    menuButton(menu, w.card, "RestoreReplacingButton", {460, 560, 390, 150}, "Replace",
               [menu] { menu->restoreReplacing(); }, kit::palette::danger);
    menu->restoreQuestionWindow = whole;
    const kit::Message told = kit::message(canvas, "BackupMessageWindow", "Backup", "BackupMessageText",
                                           "CloseBackupMessageWindowButton", kit::palette::accent);
    told.text->fontSize = 38;
    // kit::message() has already given OK the callback that closes the window, so just the sound
    // is added.
    told.ok->addOnClick([menu] { menu->playSound(0); });
    menu->backupMessageText = told.text;
    menu->backupMessageWindow = told.window.shown;
}

// The volume follows the slider at once; the file is written when the window closes.
eng::Object* buildSettingsWindow(eng::Object* canvas, eng::Object* controllerObject, mm* menu) {
    // The component goes on a child of the controller object and not on the window, so hiding the
    // window does not deactivate it.
    auto* controller = controllerObject->addChild("Settings")->addComponent<settings>();
    menu->_settings = controller;
    // buildMenuScene() must have set the menu's audio source before this runs.
    controller->audioSource = menu->audioSource;
    const kit::Window w = kit::window(canvas, "SettingsWindow", kit::centred(860, 520), "Settings");
    eng::Object* card = w.card;
    controller->masterVolumeText = kit::label(card, "MasterVolumeText", {60, 180, 740, 70}, "", 40);
    // The starting value is set without notifying and the handler is attached afterwards, so
    // building the window runs neither getValues() nor updateUI().
    controller->masterVolumeSlider = kit::slider(card, "MasterVolumeSlider", {60, 290, 740, 120}, 0, 1, 1);
    controller->masterVolumeSlider->onValueChanged.push_back([controller](float) {
        controller->getValues();
        controller->updateUI();
    });
    eng::Object* whole = w.shown;
    closeWithClick(menu, w, "CloseSettingsWindowButton", [controller, whole] {
        // A tap beside the card runs this as well as the close button, so both ways of closing
        // write the file.
        controller->saveToFile();
        whole->setActive(false);
    });
    return whole;
}

}  // namespace

// One object holds mm and its sound, the canvas holds what is seen, and the builders fill in mm's
// pointers in turn. Later builders use what earlier ones made: the settings window takes the audio
// source, and the home screen takes the screens it opens.
void buildMenuScene(eng::Scene& scene) {
    eng::Object* controllerObject = scene.create("MainMenu");
    auto* menu = controllerObject->addComponent<mm>();
    menu->audioSource = controllerObject->addComponent<eng::AudioSource>();
    eng::Object* canvas = kit::uiObject(&scene.root(), "Canvas", {0, 0, kW, eng::canvasHeight()});
    kit::panel(canvas, "Background", {0, 0, kW, eng::canvasHeight()}, kit::palette::bar);

    // Built before the home screen that opens them, but drawn over it.
    eng::Object* home = kit::group(canvas, "HomePanel", {0, 0, kW, eng::canvasHeight()});
    eng::Rect service = kGamesServiceArea;
    // Gives 1465 on a 1920 canvas and the default 1880 at 2340. The controls join the canvas
    // before the screens do, so an open screen covers them.
    service.y = byShape(1465, service.y);
    menu->achievementsManager = buildGamesServiceMenuControls(canvas, controllerObject, service);
    eng::Object* newGame = buildNewGamePanel(canvas, menu);
    // Set by buildSavesPanel() through its reference parameter, so buildHome() can only follow
    // that call.
    eng::Object* saves = nullptr;
    SaveListPages* pages = buildSavesPanel(canvas, menu, saves);
    buildSaveOptionsWindow(canvas, menu, pages);
    eng::Object* settingsWindow = buildSettingsWindow(canvas, controllerObject, menu);
    buildRestoreWindows(canvas, menu);
    buildHome(home, menu, newGame, saves, pages, settingsWindow);
}

}  // namespace bb
