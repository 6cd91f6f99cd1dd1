/*
 * The MDI main window. It builds its menu bar and toolbar in code through a bar manager, keeps the
 * trash library and the bin picture that shows whether it holds anything, and opens library,
 * keyboard and monitor windows. Commands are enabled from the active child and from the libraries
 * behind every child. Library windows are made through MakeLibraryWindow: callers put the library
 * in AppState's CurrentLibrary first, and the slot is cleared once the window is shown. Each walk
 * over the children uses a TFormSnapshot, so a form freed during the walk reads as null. Closing
 * records the open library files and gadgets in the settings file, LoadDesktopLibrary reopens
 * them, and Preview turns shift+right-button presses into the preview note and ends it on release.
 */
#include "app/form_quintaron.h"

#include "app/app_images.h"
#include "app/app_services.h"
#include "app/form_editor_about.h"
#include "app/form_expansion.h"
#include "app/form_in_out.h"
#include "app/form_keyboard.h"
#include "app/form_library.h"
#include "app/form_monitor.h"
#include "app/form_preview_setup.h"
#include "app/form_update_names.h"
#include "editors/elem_window.h"
#include "model/editing/clipboard.h"
#include "model/editing/drag_info.h"
#include "model/elements/library.h"
#include "model/preview/preview.h"
#include "model/print/print_library.h"
#include "model/program/config.h"
#include "model/program/quintaron.h"
#include "model/program/ui_services.h"
#include "platform/core/exception.h"
#include "platform/core/ini_file.h"
#include "platform/core/text.h"
#include "platform/forms/application.h"
#include "platform/forms/place_control.h"
#include "platform/forms/screen.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "toolkit/bars/model/dx_bar.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

namespace pc = platform::core;
namespace pw = platform::win;

namespace {

// The highest i of a "Library" key followed by i in decimal without leading zeros, as the
// desktop writes them; 0 when there is none.
int LastDesktopLibraryKey(const pc::TIniFile& ini) {
    constexpr std::string_view Prefix = "library";
    int last = 0;
    for (const std::string& key : ini.ReadSection("Desktop")) {
        // Keys no longer than the prefix are skipped, so digits is never empty below. The prefix
        // is compared without regard to case, so "Library3" and "LIBRARY3" both count.
        if (key.size() <= Prefix.size() || !pc::SameText(key.substr(0, Prefix.size()), Prefix))
            continue;
        const std::string digits = key.substr(Prefix.size());
        // For example, "Library12" gives 12, while "Library012", "Library1a" and a 10-digit suffix
        // are skipped. Nine digits at most keeps stoi within int range.
        if (digits.size() > 9 || digits[0] == '0' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        last = std::max(last, std::stoi(digits));
    }
    return last;
}

TFormquintaron* mainWindow = nullptr;

// The bin panel's gap from the right and bottom edges of the client area, applied by FormResize.
constexpr int TrashMargin = 15;
constexpr int TrashSize = 36;
constexpr int HelpIndexContext = 20;
// Categories of the bar manager, after its own "Default".
enum { catDefault, catFile, catSettings, catGadgets, catWindow, catHelp, catMenus };

// Forms taken at one moment that may go while they are walked: each entry is cleared when its
// form is freed.
class TFormSnapshot : public pc::TComponent {
public:
    // Each form is registered for free notification, so that Notification can null its entry if
    // the form is freed.
    explicit TFormSnapshot(std::vector<forms::TCustomForm*> forms)
        : TComponent(nullptr), forms_(std::move(forms)) {
        for (forms::TCustomForm* form : forms_)
            FreeNotification(form);
    }
    // Only entries still present are unregistered; a freed form's entry was nulled already.
    ~TFormSnapshot() override {
        for (forms::TCustomForm* form : forms_)
            if (form != nullptr) RemoveFreeNotification(form);
    }
    int Count() const { return static_cast<int>(forms_.size()); }
    // Null once the form went.
    forms::TCustomForm* At(int index) const { return forms_.at(static_cast<std::size_t>(index)); }

protected:
    // On opRemove, every entry equal to the freed component becomes null, so a form listed twice
    // is cleared in both places.
    void Notification(pc::TComponent* component, pc::TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation != pc::opRemove) return;
        for (forms::TCustomForm*& form : forms_)
            if (form == component) form = nullptr;
    }

private:
    std::vector<forms::TCustomForm*> forms_;
};

std::vector<forms::TCustomForm*> ChildList(const forms::TCustomForm& parent) {
    std::vector<forms::TCustomForm*> list;
    // A released window is on its way out: what it showed may be gone already.
    for (int i = 0; i < parent.MDIChildCount(); ++i)
        if (!parent.MDIChildren(i)->Released()) list.push_back(parent.MDIChildren(i));
    return list;
}

// The folder the program runs from.
std::string ProgramFolder() {
    // On Linux, /proc/self/exe links to the running executable. If it cannot be read, "." is used,
    // and the help file becomes "./QUINTARON.chm".
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

} // namespace

TFormquintaron* MainWindow() {
    return mainWindow;
}

// Every item is made owned by the given form, which frees them. The same constructor serves the
// main window and the design form that Reset builds.
TMainBars::TMainBars(forms::TForm& form)
    : dxBarManager1(form.Own<bars::TdxBarManager>()), File1(form.Own<bars::TdxBarSubItem>()),
      FileNewItem(form.Own<bars::TdxBarButton>()), FileOpenItem(form.Own<bars::TdxBarButton>()),
      FileImportFrom(form.Own<bars::TdxBarButton>()), FileCloseItem(form.Own<bars::TdxBarButton>()),
      FileSaveItem(form.Own<bars::TdxBarButton>()), FileSaveAsItem(form.Own<bars::TdxBarButton>()),
      FileExportto(form.Own<bars::TdxBarButton>()), FileSaveAllItem(form.Own<bars::TdxBarButton>()),
      FilePrintItem(form.Own<bars::TdxBarButton>()), FileExitItem(form.Own<bars::TdxBarButton>()),
      Settings1(form.Own<bars::TdxBarSubItem>()),
      SetMidiMidiPortItem(form.Own<bars::TdxBarButton>()),
      SetPreviewItem(form.Own<bars::TdxBarButton>()),
      SetExpansionItem(form.Own<bars::TdxBarButton>()),
      SetPatchAndPerf(form.Own<bars::TdxBarButton>()), Gaggets1(form.Own<bars::TdxBarSubItem>()),
      GadgetsKeyboardItem(form.Own<bars::TdxBarButton>()),
      GadgetsMonitorItem(form.Own<bars::TdxBarButton>()), Window1(form.Own<bars::TdxBarSubItem>()),
      WindowCascadeItem(form.Own<bars::TdxBarButton>()),
      WindowTileItem(form.Own<bars::TdxBarButton>()),
      WindowArrangeItem(form.Own<bars::TdxBarButton>()),
      WindowMinimizeItem(form.Own<bars::TdxBarButton>()), Help1(form.Own<bars::TdxBarSubItem>()),
      Index1(form.Own<bars::TdxBarButton>()), HelpAboutItem(form.Own<bars::TdxBarButton>()) {}

TFormquintaron::TFormquintaron(forms::TComponent* owner)
    : TForm(owner, forms::fsMDIForm), TMainBars(static_cast<forms::TForm&>(*this)),
      OpenDialog(Own<forms::TOpenDialog>()),
      Patch(forms::PlaceControl<forms::TBitBtn>(*this, *this, 0, 0, 25, 25)),
      PatchBank(forms::PlaceControl<forms::TBitBtn>(*this, *this, 0, 0, 25, 25)),
      PerformanceBank(forms::PlaceControl<forms::TBitBtn>(*this, *this, 0, 0, 25, 25)),
      Performance(forms::PlaceControl<forms::TBitBtn>(*this, *this, 0, 0, 25, 25)),
      Rhythm(forms::PlaceControl<forms::TBitBtn>(*this, *this, 0, 0, 25, 25)),
      RhythmBank(forms::PlaceControl<forms::TBitBtn>(*this, *this, 0, 0, 25, 25)),
      global(forms::PlaceControl<forms::TBitBtn>(*this, *this, 0, 0, 25, 25)),
      System(forms::PlaceControl<forms::TBitBtn>(*this, *this, 0, 0, 25, 25)),
      TimerPreview(Own<forms::TTimer>()), PopupCopyMove(Own<forms::TPopupMenu>()),
      PopUpMove(PopupCopyMove.Items().Add("Move")), PopUpCopy(PopupCopyMove.Items().Add("Copy")),
      PanelTrash(forms::PlaceControl<forms::TPanel>(*this, *this, 0, 0, TrashSize, TrashSize)),
      TrashPieno(forms::PlaceControl<forms::TImage>(*this, PanelTrash, 0, 0, TrashSize, TrashSize)),
      TrashVuoto(forms::PlaceControl<forms::TImage>(*this, PanelTrash, 0, 0, TrashSize, TrashSize)),
      ImageListMenu(Own<forms::TImageList>()) {
    // Set first, so MainWindow() answers this window while the rest of the construction runs.
    mainWindow = this;
    Name = "Formquintaron";
    SetBounds(0, 0, 800, 600);
    OpenDialog.Filter = "All files (*.*)|*.*";
    // Eight element buttons are kept hidden. Each gets the picture of its element type drawn into
    // its glyph.
    const std::pair<forms::TBitBtn*, std::int16_t> icons[] = {
        {&Patch, model::etPatch},
        {&PatchBank, model::etPatchBank},
        {&Performance, model::etPerformance},
        {&PerformanceBank, model::etPerformanceBank},
        {&Rhythm, model::etRhythm},
        {&RhythmBank, model::etRhythmBank},
        {&System, model::etSystem},
        {&global, model::etGlobal}};
    for (const auto& [icon, type] : icons) {
        icon->SetVisible(false);
        DrawElemIcon(icon->Glyph(), type);
    }
    FillMenuImages(ImageListMenu);
    // The preview timer starts off at 1000 ms. When it fires it switches itself off and sounds the
    // preview note once.
    TimerPreview.SetEnabled(false);
    TimerPreview.SetInterval(1000);
    TimerPreview.SetOnTimer([this](pc::TObject*) { TimerPreviewTimer(); });
    // The two bin pictures lie at the same place in one panel: SvuotaSecchio and SecchioPieno each
    // show one and hide the other.
    DrawBin(TrashPieno.Picture().Bitmap(), true);
    DrawBin(TrashVuoto.Picture().Bitmap(), false);
    for (forms::TImage* bin : {&TrashPieno, &TrashVuoto}) {
        bin->Transparent = true;
        bin->OnDblClick = [this](pc::TObject*) { TrashDblClick(); };
        bin->OnDragOver = [this](pc::TObject*, pc::TObject* source, int, int, forms::TDragState,
                                 bool& accept) { accept = TrashDragOver(source); };
    }
    // A drag over the main window's own client area is refused, and the shared drag info records
    // the refusal as well.
    OnDragOver = [this](pc::TObject*, pc::TObject*, int, int, forms::TDragState, bool& accept) {
        accept = false;
        DragInfo().Accept = false;
    };
    // Run with the window, so the bars get images, click actions and customizing hooks. The design
    // run below gets none of these.
    BuildBars(*this, this);
    // Reset takes the design from the same routine run again on a form of its own.
    dxBarManager1.DesignRoutine = [](forms::TForm& form) {
        TMainBars design(form);
        BuildBars(design, nullptr);
    };
    OnCreate = [this](pc::TObject* sender) { FormCreate(sender); };
    OnDestroy = [this](pc::TObject* sender) { FormDestroy(sender); };
    OnResize = [this](pc::TObject* sender) { FormResize(sender); };
    OnClose = [this](pc::TObject* sender, forms::TCloseAction& action) {
        FormClose(sender, action);
    };
}

TFormquintaron::~TFormquintaron() {
    // The windows and items go first, while the rest they use is whole.
    DestroyComponents();
    trash_.reset();
    // Cleared only if the module's pointer still names this window.
    if (mainWindow == this) mainWindow = nullptr;
}

// With window null, the bars get names, captions, hints, categories, links and layout, but no
// images and no handlers. The design form therefore matches the live bars item for item.
void TFormquintaron::BuildBars(TMainBars& mainBars, TFormquintaron* window) {
    auto& manager = mainBars.dxBarManager1;
    manager.Name = "dxBarManager1";
    manager.SetStyle(bars::bmsOffice11);
    if (window != nullptr) manager.SetImages(&window->ImageListMenu);
    // Added after the manager's own "Default", so their indices match the enum: catFile is 1 and
    // catMenus is 6.
    for (const char* category : {"File", "Settings", "Gadgets", "Window", "Help", "Menus"})
        manager.Categories().Add(category);
    if (window != nullptr) {
        // Closing the customizing form sets the commands' enabled states again.
        manager.OnHideCustomizingForm = [window](pc::TObject*) { window->EnableMenuItems(); };
        // Customizing rebuilt the bars' controls: the commands take their states again.
        manager.OnCustomizingChange = [window](pc::TObject*) {
            if (!window->dxBarManager1.IsCustomizing()) window->EnableMenuItems();
        };
    }

    // The menus carry no picture; every command shows its own.
    constexpr int NoImage = -1;
    const auto image = [](TMenuImage command) { return MenuImageIndex(command); };
    struct ItemSpec {
        bars::TdxBarItem* item;
        const char* name;
        const char* caption;
        const char* hint;
        int category;
        int image;
        void (TFormquintaron::*action)();
    };
    // The five submenus carry NoImage and no action; every other item names the member run by its
    // click.
    const ItemSpec items[] = {
        {&mainBars.File1, "File1", "&File", "File related commands", catMenus, NoImage, nullptr},
        {&mainBars.FileNewItem, "FileNewItem", "&New", "Create a new file", catFile,
         image(TMenuImage::New), &TFormquintaron::FileNew},
        {&mainBars.FileOpenItem, "FileOpenItem", "&Open", "Open an existing file", catFile,
         image(TMenuImage::Open), &TFormquintaron::FileOpen},
        {&mainBars.FileImportFrom, "FileImportFrom", "Import From", "", catFile,
         image(TMenuImage::ImportFromSynth), &TFormquintaron::FileImport},
        {&mainBars.FileCloseItem, "FileCloseItem", "&Close", "Close current file", catFile,
         image(TMenuImage::Close), &TFormquintaron::FileClose},
        {&mainBars.FileSaveItem, "FileSaveItem", "&Save", "Save current file", catFile,
         image(TMenuImage::Save), &TFormquintaron::FileSave},
        {&mainBars.FileSaveAsItem, "FileSaveAsItem", "Save &As...", "Save current file as...",
         catFile, image(TMenuImage::SaveAs), &TFormquintaron::FileSaveAs},
        {&mainBars.FileExportto, "FileExportto", "Export To", "", catFile,
         image(TMenuImage::ExportToSynth), &TFormquintaron::FileExport},
        {&mainBars.FileSaveAllItem, "FileSaveAllItem", "Save A&ll", "", catFile,
         image(TMenuImage::SaveAll), &TFormquintaron::FileSaveAll},
        {&mainBars.FilePrintItem, "FilePrintItem", "&Print", "", catFile, image(TMenuImage::Print),
         &TFormquintaron::FilePrint},
        {&mainBars.FileExitItem, "FileExitItem", "E&xit", "Exit the application", catFile,
         image(TMenuImage::Exit), &TFormquintaron::FileExit},
        {&mainBars.Settings1, "Settings1", "Settings", "", catMenus, NoImage, nullptr},
        {&mainBars.SetMidiMidiPortItem, "SetMidiMidiPortItem", "&Midi", "", catSettings,
         image(TMenuImage::Midi), &TFormquintaron::SettingsMidi},
        {&mainBars.SetPreviewItem, "SetPreviewItem", "&Preview", "", catSettings,
         image(TMenuImage::Preview), &TFormquintaron::SettingsPreview},
        {&mainBars.SetExpansionItem, "SetExpansionItem", "&Expansion", "", catSettings,
         image(TMenuImage::Expansion), &TFormquintaron::SettingsExpansion},
        {&mainBars.SetPatchAndPerf, "SetPatchAndPerf", "&Names", "", catSettings,
         image(TMenuImage::Names), &TFormquintaron::SettingsNames},
        {&mainBars.Gaggets1, "Gaggets1", "Gadgets", "", catMenus, NoImage, nullptr},
        {&mainBars.GadgetsKeyboardItem, "GadgetsKeyboardItem", "&Keyboard", "", catGadgets,
         image(TMenuImage::Keyboard), &TFormquintaron::GadgetsKeyboard},
        {&mainBars.GadgetsMonitorItem, "GadgetsMonitorItem", "&Monitor", "", catGadgets,
         image(TMenuImage::Monitor), &TFormquintaron::GadgetsMonitor},
        {&mainBars.Window1, "Window1", "&Window",
         "Window related commands such as Tile and Cascade", catMenus, NoImage, nullptr},
        {&mainBars.WindowCascadeItem, "WindowCascadeItem", "&Cascade", "Arrange windows to overlap",
         catWindow, image(TMenuImage::Cascade), &TFormquintaron::WindowCascade},
        {&mainBars.WindowTileItem, "WindowTileItem", "&Tile", "Arrange windows without overlap",
         catWindow, image(TMenuImage::Tile), &TFormquintaron::WindowTile},
        {&mainBars.WindowArrangeItem, "WindowArrangeItem", "&Arrange Icons",
         "Arrange window icons at bottom of main window", catWindow, image(TMenuImage::Arrange),
         &TFormquintaron::WindowArrange},
        {&mainBars.WindowMinimizeItem, "WindowMinimizeItem", "&Minimize All",
         "Minimize all windows", catWindow, image(TMenuImage::MinimizeAll),
         &TFormquintaron::WindowMinimizeAll},
        {&mainBars.Help1, "Help1", "&Help", "Help topics", catMenus, NoImage, nullptr},
        {&mainBars.Index1, "Index1", "&Index", "", catHelp, image(TMenuImage::HelpIndex),
         &TFormquintaron::HelpIndex},
        {&mainBars.HelpAboutItem, "HelpAboutItem", "&About", "", catHelp, image(TMenuImage::About),
         &TFormquintaron::HelpAbout},
    };
    // An item with a null action gets no OnClick. In the design run (window null), no item does.
    for (const ItemSpec& spec : items) {
        spec.item->Name = spec.name;
        spec.item->Hint = spec.hint;
        spec.item->SetCaption(spec.caption);
        spec.item->SetCategory(spec.category);
        if (spec.image != NoImage) spec.item->SetImageIndex(spec.image);
        // The lambda captures the window and the member pointer by value, so the table may go when
        // BuildBars returns.
        if (window != nullptr && spec.action != nullptr)
            spec.item->OnClick = [window, action = spec.action](pc::TObject*) {
                (window->*action)();
            };
    }

    // Each link list with the items that open a group.
    struct LinkSpec {
        bars::TdxBarItem* item;
        bool beginGroup;
    };
    // BeginGroup puts a separator before its item.
    const auto fill = [](bars::TdxBarItemLinks& links, std::initializer_list<LinkSpec> specs) {
        for (const LinkSpec& spec : specs)
            links.Add(spec.item)->SetBeginGroup(spec.beginGroup);
    };
    // The File menu's groups come out as New/Open/Import, Close, Save/Save As/Export/Save All,
    // Print, and Exit.
    fill(mainBars.File1.ItemLinks(), {{&mainBars.FileNewItem, false},
                                      {&mainBars.FileOpenItem, false},
                                      {&mainBars.FileImportFrom, false},
                                      {&mainBars.FileCloseItem, true},
                                      {&mainBars.FileSaveItem, true},
                                      {&mainBars.FileSaveAsItem, false},
                                      {&mainBars.FileExportto, false},
                                      {&mainBars.FileSaveAllItem, false},
                                      {&mainBars.FilePrintItem, true},
                                      {&mainBars.FileExitItem, true}});
    fill(mainBars.Settings1.ItemLinks(), {{&mainBars.SetMidiMidiPortItem, false},
                                          {&mainBars.SetPreviewItem, false},
                                          {&mainBars.SetExpansionItem, false},
                                          {&mainBars.SetPatchAndPerf, false}});
    fill(mainBars.Gaggets1.ItemLinks(),
         {{&mainBars.GadgetsKeyboardItem, false}, {&mainBars.GadgetsMonitorItem, false}});
    fill(mainBars.Window1.ItemLinks(), {{&mainBars.WindowCascadeItem, false},
                                        {&mainBars.WindowTileItem, false},
                                        {&mainBars.WindowArrangeItem, false},
                                        {&mainBars.WindowMinimizeItem, false}});
    fill(mainBars.Help1.ItemLinks(), {{&mainBars.Index1, false}, {&mainBars.HelpAboutItem, false}});

    // The menu bar is added first and the toolbar second; the loop below docks them in rows 0 and
    // 1.
    bars::TdxBar& menu = *manager.Bars()->Add();
    menu.SetCaption("Main Menu");
    menu.SetIsMainMenu(true);
    fill(menu.ItemLinks(), {{&mainBars.File1, false},
                            {&mainBars.Settings1, false},
                            {&mainBars.Gaggets1, false},
                            {&mainBars.Window1, false},
                            {&mainBars.Help1, false}});
    bars::TdxBar& tools = *manager.Bars()->Add();
    tools.SetCaption("ToolBar");
    fill(tools.ItemLinks(), {{&mainBars.FileNewItem, false},
                             {&mainBars.FileOpenItem, false},
                             {&mainBars.FileSaveItem, false},
                             {&mainBars.FileSaveAllItem, false},
                             {&mainBars.FilePrintItem, false},
                             {&mainBars.SetMidiMidiPortItem, true},
                             {&mainBars.SetPreviewItem, false},
                             {&mainBars.GadgetsKeyboardItem, true},
                             {&mainBars.GadgetsMonitorItem, false}});
    tools.OneOnRow = true;
    // The menus hanging from the main menu bar show the recently used commands first, as the
    // manager's defaults have it: the bar personalises; the toolbar does not.
    tools.SetUseRecentItems(false);
    // Both bars dock at the top with left and top 0; row numbers follow the loop order, so the
    // menu is in row 0 and the toolbar in row 1.
    int row = 0;
    for (bars::TdxBar* bar : {&menu, &tools}) {
        bar->SetDockingStyle(bars::dsTop);
        bar->SetDockedLeft(0);
        bar->SetDockedTop(0);
        bar->SetRow(row++);
        bar->SetVisible(true);
        // Built in code rather than loaded, the bars record their place in the design here:
        // Reset finds each one's design by it.
        bar->SetDesignIdentity(bar->Index());
    }
}

TFormMonitor* TFormquintaron::Monitor() const {
    return monitor_;
}

// The drag info and clipboard exist before the trash and the hooks below. The hooks are set only
// when the UI services are TAppServices and the application state exists.
void TFormquintaron::FormCreate(pc::TObject*) {
    HelpContext = 25;
    forms::Application().HelpFile = ProgramFolder() + "/QUINTARON.chm";
    // Any change of active form sets the commands' states again, since they depend on the active
    // child.
    forms::Screen().OnActiveFormChange = [this](pc::TObject*) { EnableMenuItems(); };
    RegisterCursors();
    dragInfo_ = std::make_unique<model::TDragInfo>();
    clipboard_ = std::make_unique<model::TClipboard>();
    PanelTrash.SetVisible(true);
    SetCaption("Quintaron 3.0");
    FileImportFrom.SetCaption("Import From Synth");
    FileExportto.SetCaption("Export To Synth");
    // Called directly, so the bin sits at the bottom right before any resize event arrives.
    FormResize(this);
    trash_ = std::make_unique<model::TLibrary>();
    // A new trash library is empty, so the empty picture is shown.
    SvuotaSecchio();
    if (auto* services = dynamic_cast<TAppServices*>(model::UiServices()))
        services->OnEnableMenuItems = [this] { EnableMenuItems(); };
    if (model::AppState() != nullptr)
        model::AppState()->Midi.DefaultHandler = [this] { DefaultMidiInput(); };
    EnableMenuItems();
}

// Each hook that FormCreate set is removed, so no callback reaches a form being destroyed. The
// drag info and clipboard are freed here.
void TFormquintaron::FormDestroy(pc::TObject*) {
    forms::Screen().OnActiveFormChange = nullptr;
    if (auto* services = dynamic_cast<TAppServices*>(model::UiServices()))
        services->OnEnableMenuItems = nullptr;
    if (model::AppState() != nullptr) model::AppState()->Midi.DefaultHandler = nullptr;
    TrashWindow = nullptr;
    dragInfo_.reset();
    clipboard_.reset();
    SvuotaSecchio();
    // The trash itself goes with the form (see the destructor), after the trash window.
}

// For example, an 800-pixel client width and the 36-pixel panel give a left of 800 − 36 − 15 =
// 749.
void TFormquintaron::FormResize(pc::TObject*) {
    PanelTrash.SetLeft(ClientWidth() - PanelTrash.Width() - TrashMargin);
    PanelTrash.SetTop(ClientHeight() - PanelTrash.Height() - TrashMargin);
}

} // namespace app

namespace app {

// Both pointers were registered with FreeNotification when their windows were made. Freeing a
// window nulls its pointer, so the monitor command and a double-click on the bin can make a new
// one.
void TFormquintaron::Notification(pc::TComponent* component, pc::TOperation operation) {
    TForm::Notification(component, operation);
    if (operation != pc::opRemove) return;
    if (component == monitor_) monitor_ = nullptr;
    if (component == TrashWindow) TrashWindow = nullptr;
}

// A library window counts as non-library only in trash mode; monitor windows and TNonLibraryWindow
// forms always count. Such windows are kept out of the file commands and closed without going
// through library closing at exit.
bool TFormquintaron::NonLibrary(const forms::TCustomForm* form) const {
    if (const auto* library = dynamic_cast<const TFormLibrary*>(form)) return library->TrashMode();
    return dynamic_cast<const TFormMonitor*>(form) != nullptr ||
           dynamic_cast<const TNonLibraryWindow*>(form) != nullptr;
}

model::TLibrary* TFormquintaron::RootLibrary(forms::TCustomForm* form) {
    // A library window answers its library, any other element window the outermost owner of
    // what it shows: a library too, unless the element lies in none.
    return dynamic_cast<model::TLibrary*>(editors::GetFormElem(form));
}

// Null when there is no active child, when it is released, or when it is a non-library window.
// Otherwise the root library is returned, which may itself be null.
model::TLibrary* TFormquintaron::ActiveLibrary() const {
    forms::TCustomForm* active = ActiveMDIChild();
    if (active == nullptr || active->Released() || NonLibrary(active)) return nullptr;
    return RootLibrary(active);
}

// Close, Save As and Print need an active library; Save and Export also need it unsaved. Save All
// needs any child's library to be unsaved, and the walk stops at the first one found. Keyboard and
// Monitor are disabled while their windows are open but stay enabled without an application state.
// The window commands need at least one child that is not released.
void TFormquintaron::EnableMenuItems() {
    model::TLibrary* r = ActiveLibrary();
    FileCloseItem.SetEnabled(r != nullptr);
    FileSaveAsItem.SetEnabled(r != nullptr);
    FilePrintItem.SetEnabled(r != nullptr);
    const bool saveable = r != nullptr && !r->Saved;
    FileSaveItem.SetEnabled(saveable);
    FileExportto.SetEnabled(saveable);
    bool unsaved = false;
    const TFormSnapshot children(ChildList(*this));
    for (int i = 0; i < children.Count() && !unsaved; ++i) {
        forms::TCustomForm* child = children.At(i);
        if (child == nullptr || NonLibrary(child)) continue;
        if (model::TLibrary* library = RootLibrary(child)) unsaved = !library->Saved;
    }
    FileSaveAllItem.SetEnabled(unsaved);
    model::TQuintaron* state = model::AppState();
    GadgetsKeyboardItem.SetEnabled(state == nullptr || !state->KeyboardOpen);
    GadgetsMonitorItem.SetEnabled(state == nullptr || !state->MonitorOpen);
    const bool anyChild = children.Count() > 0;
    for (bars::TdxBarButton* item :
         {&WindowCascadeItem, &WindowTileItem, &WindowArrangeItem, &WindowMinimizeItem})
        item->SetEnabled(anyChild);
}

void TFormquintaron::ShowPopUpCopyMove(int x, int y, std::function<void()> move,
                                       std::function<void()> copy) {
    // The handlers are replaced at each call. An empty function makes its item do nothing.
    PopUpMove.OnClick = [move = std::move(move)](pc::TObject*) {
        if (move) move();
    };
    PopUpCopy.OnClick = [copy = std::move(copy)](pc::TObject*) {
        if (copy) copy();
    };
    // The drop's point in the target grid is taken as one of the client area of the window that
    // holds the grid (its grandparent): 60 down brings it back to about where the drop was, as
    // the grid lies about that far inside.
    forms::TPoint point{x, y};
    if (auto* target = dynamic_cast<forms::TControl*>(DragInfo().Target)) {
        forms::TWinControl* window = target->Parent();
        // The grid's parent is taken, then that window's parent if there is one. When the drag
        // target is no control, x and y are used as screen coordinates unchanged.
        if (window != nullptr && window->Parent() != nullptr) window = window->Parent();
        point = window != nullptr ? window->ClientToScreen(point) : target->ClientToScreen(point);
    }
    PopupCopyMove.Popup(point.X, point.Y + 60);
}

void TFormquintaron::SvuotaSecchio() {
    TrashVuoto.SetVisible(true);
    TrashPieno.SetVisible(false);
}

void TFormquintaron::SecchioPieno() {
    TrashPieno.SetVisible(true);
    TrashVuoto.SetVisible(false);
}

// Only a drag whose source, in the drag info or as passed, is a library window is accepted. The
// answer is stored in the drag info too.
bool TFormquintaron::TrashDragOver(pc::TObject* source) {
    const bool accept = dynamic_cast<TFormLibrary*>(DragInfo().Source) != nullptr ||
                        dynamic_cast<TFormLibrary*>(source) != nullptr;
    DragInfo().Accept = accept;
    return accept;
}

// At most one trash window is open at a time. The trash goes into CurrentLibrary for
// MakeLibraryWindow, and the bin panel stays hidden until TrashClosed.
void TFormquintaron::TrashDblClick() {
    if (TrashWindow != nullptr) return;
    model::AppState()->CurrentLibrary = trash_.get();
    PanelTrash.SetVisible(false);
    TFormLibrary& window = MakeLibraryWindow(true);
    TrashWindow = &window;
    // If the window is freed, Notification nulls TrashWindow.
    FreeNotification(&window);
    window.Updateview();
    window.DisableVisible();
}

void TFormquintaron::TrashClosed() {
    if (TrashWindow != nullptr) RemoveFreeNotification(TrashWindow);
    TrashWindow = nullptr;
    PanelTrash.SetVisible(true);
    // SecchioPieno is chosen when the trash holds elements; otherwise SvuotaSecchio is.
    if (trash_ != nullptr && trash_->Count() > 0)
        SecchioPieno();
    else
        SvuotaSecchio();
}

// The window is owned by the main form. CurrentLibrary, set by the caller, is cleared only after
// the window is shown, so the slot holds a library only while a window is being made.
TFormLibrary& TFormquintaron::MakeLibraryWindow(bool trashMode) {
    auto& window = Own<TFormLibrary>(trashMode);
    window.AfterConstruction();
    window.Show();
    model::AppState()->CurrentLibrary = nullptr;
    return window;
}

TFormLibrary& TFormquintaron::OpenLibrary(std::unique_ptr<model::TLibrary> library, bool sort) {
    // Ownership of the library leaves here through release. Sorting is asked for files opened from
    // disk or the desktop, but not for New.
    model::AppState()->CurrentLibrary = library.release();
    TFormLibrary& window = MakeLibraryWindow(false);
    window.Updateview();
    window.DisableVisible();
    if (sort) window.SortElem();
    EnableMenuItems();
    return window;
}

// File commands.

void TFormquintaron::FileNew() {
    OpenLibrary(std::make_unique<model::TLibrary>(), false);
}

void TFormquintaron::FileOpen() {
    auto library = std::make_unique<model::TLibrary>();
    // If OpenFile fails, the unique_ptr frees the library and no window opens.
    if (library->OpenFile()) OpenLibrary(std::move(library), true);
}

void TFormquintaron::FileImport() {
    // Import mode lasts only as long as FileOpen. It is turned off on an exception too before that
    // exception is passed on.
    model::AppState()->ImportExportMode = true;
    try {
        FileOpen();
    } catch (...) {
        model::AppState()->ImportExportMode = false;
        throw;
    }
    model::AppState()->ImportExportMode = false;
}

void TFormquintaron::FileClose() {
    // The active child is closed whatever its kind, library or not.
    if (forms::TCustomForm* active = ActiveMDIChild()) active->Close();
}

void TFormquintaron::FileSave() {
    if (model::TLibrary* library = ActiveLibrary()) library->SaveFile(false);
    // Called after saving, since Save and Save All depend on the libraries' Saved flags.
    EnableMenuItems();
}

void TFormquintaron::FileSaveAs() {
    if (model::TLibrary* library = ActiveLibrary()) library->SaveFile(true);
    EnableMenuItems();
}

void TFormquintaron::FileExport() {
    // Export mode is set only when there is an active library, and is undone on success and on
    // failure alike.
    if (ActiveLibrary() == nullptr) return;
    model::AppState()->ImportExportMode = true;
    try {
        FileSaveAs();
    } catch (...) {
        model::AppState()->ImportExportMode = false;
        throw;
    }
    model::AppState()->ImportExportMode = false;
}

void TFormquintaron::FileSaveAll() {
    const TFormSnapshot children(ChildList(*this));
    for (int i = 0; i < children.Count(); ++i) {
        forms::TCustomForm* child = children.At(i);
        if (child == nullptr || NonLibrary(child)) continue;
        model::TLibrary* library = RootLibrary(child);
        // A library's file is written only when it is unsaved. Trash-mode windows were skipped
        // above.
        if (library != nullptr && !library->Saved) library->SaveFile(false);
    }
    EnableMenuItems();
}

void TFormquintaron::FilePrint() {
    if (model::TLibrary* library = ActiveLibrary()) model::PrintLibrary(*library);
}

void TFormquintaron::FileExit() {
    Close();
}

// Settings and gadgets.

void TFormquintaron::SettingsMidi() {
    // The first TFormInOut among the application's components is shown; with none, nothing
    // happens.
    for (int i = 0; i < forms::Application().ComponentCount(); ++i)
        if (auto* ports = dynamic_cast<TFormInOut*>(forms::Application().Components(i))) {
            ports->ShowModal();
            return;
        }
}

void TFormquintaron::SettingsPreview() {
    if (TFormPreviewSetup* setup = FormPreviewSetup()) setup->ShowModal();
}

void TFormquintaron::SettingsExpansion() {
    if (TFormExpansion* expansion = FormExpansion()) expansion->ShowModal();
}

void TFormquintaron::GadgetsKeyboard() {
    // KeyboardOpen prevents a second keyboard window; without an application state, none is made.
    if (model::AppState() == nullptr || model::AppState()->KeyboardOpen) return;
    auto& keyboard = Own<TFormKeyboard>();
    keyboard.AfterConstruction();
    keyboard.Show();
    EnableMenuItems();
}

void TFormquintaron::SettingsNames() {
    if (TFormUpdateNames* fetch = FormUpdateNames()) fetch->ShowModal();
}

void TFormquintaron::HelpAbout() {
    if (TFormeditorAbout* about = FormeditorAbout()) about->ShowModal();
}

void TFormquintaron::GadgetsMonitor() {
    // monitor_ allows one monitor at a time. It is nulled through free notification when the
    // monitor goes, and handed to the UI services when they are TAppServices.
    if (monitor_ != nullptr) return;
    auto& monitor = Own<TFormMonitor>();
    monitor.AfterConstruction();
    monitor.Show();
    monitor_ = &monitor;
    FreeNotification(&monitor);
    if (auto* services = dynamic_cast<TAppServices*>(model::UiServices()))
        services->SetMonitor(&monitor);
    EnableMenuItems();
}

void TFormquintaron::DefaultMidiInput() {
    if (model::AppState() != nullptr) model::AppState()->Midi.DefaultMidiInput();
}

// Window commands.

void TFormquintaron::WindowCascade() {
    Cascade();
}

void TFormquintaron::WindowTile() {
    Tile();
}

void TFormquintaron::WindowArrange() {
    ArrangeIcons();
}

void TFormquintaron::WindowMinimizeAll() {
    const TFormSnapshot children(ChildList(*this));
    // Children are minimised from last to first, and a child freed meanwhile is skipped.
    for (int i = children.Count() - 1; i >= 0; --i)
        if (forms::TCustomForm* child = children.At(i)) child->SetWindowState(forms::wsMinimized);
}

void TFormquintaron::HelpIndex() {
    forms::Application().HelpContext(HelpIndexContext);
}

// The preview.

void TFormquintaron::RegisterCursors() {
    // The crHelp slot gets the preview cursor. Preview's release handling acts only while the
    // screen cursor is crHelp.
    forms::Screen().SetCursors(model::crHelp, AppCursor(TAppCursor::Preview));
    forms::Screen().SetCursors(forms::crDrag, AppCursor(TAppCursor::Drag));
}

void TFormquintaron::TimerPreviewTimer() {
    // Switched off first, so each enabling gives exactly one note.
    TimerPreview.SetEnabled(false);
    model::PreviewNoteOn();
}

bool TFormquintaron::OverPreviewGrid(const pc::MSG& msg) const {
    // lParam packs client x in its low 16 bits and y in its high 16, both signed. For example,
    // 0xFFF60014 gives x 20 and y −10, a point above the client area.
    forms::TPoint point{static_cast<std::int16_t>(msg.lParam & 0xFFFF),
                        static_cast<std::int16_t>((msg.lParam >> 16) & 0xFFFF)};
    pw::ClientToScreen(msg.hwnd, &point);
    const pw::HWND under = pw::WindowFromPoint(point);
    forms::TWinControl* control = forms::FindControl(under);
    // The walk goes from the control under the point up its parents. The first TPreviewGridOwner
    // decides through PreviewGridHit. If there is no control, or no such owner, the result is
    // false.
    for (forms::TWinControl* window = control; window != nullptr; window = window->Parent())
        if (const auto* owner = dynamic_cast<const TPreviewGridOwner*>(window))
            return owner->PreviewGridHit(*control);
    return false;
}

void TFormquintaron::Preview(pc::MSG& msg, bool& handled) {
    // Over a preview grid, the message is left unhandled for the grid. Anywhere else, the note
    // sounds and the message is marked handled.
    if (msg.message == pw::WM_RBUTTONDOWN && (msg.wParam & pw::MK_SHIFT) != 0) {
        if (OverPreviewGrid(msg)) return;
        model::PreviewNoteOn();
        handled = true;
    } else if (msg.message == pw::WM_RBUTTONUP && forms::Screen().Cursor() == model::crHelp) {
        // The set-up window's Test button ends its own test at the release, and only then puts
        // the user's settings back.
        if (const TFormPreviewSetup* setup = FormPreviewSetup(); setup && setup->Testing()) return;
        // The timer is stopped so that a pending note does not sound after the release.
        TimerPreview.SetEnabled(false);
        model::PreviewNoteOff();
        handled = true;
        forms::Screen().SetCursor(forms::crDefault);
    }
}

// Shut-down and the desktop.

void TFormquintaron::FormClose(pc::TObject*, forms::TCloseAction& Action) {
    // The active-form hook is removed while windows close, and it is put back if closing is
    // cancelled.
    forms::Screen().OnActiveFormChange = nullptr;
    model::TQuintaron& state = *model::AppState();
    try {
        pc::TIniFile ini(model::SettingsFileName);
        // The gadget states are written before any library window is asked to close.
        ini.WriteInteger("Monitor", "Open", state.MonitorOpen ? 1 : 0);
        ini.WriteInteger("Keyboard", "Open", state.KeyboardOpen ? 1 : 0);
        // The walk below stops as soon as this flag is set during a library window's closing.
        state.CloseCancelled = false;
        int n = 0;
        const TFormSnapshot children(ChildList(*this));
        // Children are walked from last to first. Non-library windows are closed outright; library
        // windows go through their own FormClose with the shared Action. Only a name that is an
        // existing regular file is recorded, numbered from 1. For example, three libraries where
        // the middle one was never saved give Library1, Library2 and a count of 2.
        for (int i = children.Count() - 1; i >= 0 && !state.CloseCancelled; --i) {
            forms::TCustomForm* child = children.At(i);
            if (child == nullptr) continue;
            if (NonLibrary(child)) {
                child->Close();
                continue;
            }
            auto* library = dynamic_cast<TFormLibrary*>(child);
            if (library == nullptr) continue;
            // The name is taken before FormClose, since the window may be gone after it.
            const std::string fileName = library->Library().FileName;
            library->FormClose(library, Action);
            std::error_code error;
            if (std::filesystem::is_regular_file(fileName, error))
                ini.WriteString("Desktop", "Library" + std::to_string(++n), fileName);
        }
        // On cancel, Action caNone keeps the window open, and a count of 0 makes the next start-up
        // reopen no library even though Library keys were written.
        if (!state.CloseCancelled) {
            Action = forms::caFree;
            ini.WriteInteger("Desktop", "Num Library", n);
            forms::Application().Terminate();
        } else {
            Action = forms::caNone;
            ini.WriteInteger("Desktop", "Num Library", 0);
            forms::Screen().OnActiveFormChange = [this](pc::TObject*) { EnableMenuItems(); };
            EnableMenuItems();
        }
    } catch (const std::exception&) {
        // The desktop is not worth keeping the program from closing.
    }
}

void TFormquintaron::LoadDesktopLibrary() {
    try {
        const pc::TIniFile ini(model::SettingsFileName);
        // The count is the file's word, which a damaged or hand-edited file can make absurd: no
        // entry past the last the section holds is looked for.
        const int n =
            std::min(ini.ReadInteger("Desktop", "Num Library", 0), LastDesktopLibraryKey(ini));
        // For example, a "Num Library" of 5 with keys only up to Library3 gives n = 3. A missing
        // key in between reads empty and is skipped.
        for (int i = 1; i <= n; ++i) {
            const std::string name = ini.ReadString("Desktop", "Library" + std::to_string(i), "");
            if (name.empty()) continue;
            auto library = std::make_unique<model::TLibrary>();
            // The library sits in CurrentLibrary while it loads. On failure the slot is cleared;
            // on success OpenLibrary puts the released pointer there again.
            model::AppState()->CurrentLibrary = library.get();
            // A file refused was told; an empty window for it would be saved over it.
            if (!library->LoadFromFile(name)) {
                model::AppState()->CurrentLibrary = nullptr;
                continue;
            }
            OpenLibrary(std::move(library), true);
        }
        // The gadgets are reopened after the libraries, and only when the stored value is exactly
        // 1.
        if (ini.ReadInteger("Monitor", "Open", 0) == 1) GadgetsMonitor();
        if (ini.ReadInteger("Keyboard", "Open", 0) == 1) GadgetsKeyboard();
    } catch (const std::exception&) {
        // What was opened stays open.
    }
}

} // namespace app
