/*
 * Stands in for the model's UI services in tests: it installs itself on construction, records
 * monitor messages, cursor changes, menu updates and name-list reloads, and answers queries with
 * preset fields or callbacks.
 */
#include "testsupport/model/fake_ui_services.h"

namespace testsupport {

FakeUiServices::FakeUiServices() {
    model::SetUiServices(this);
}

FakeUiServices::~FakeUiServices() {
    // Uninstalls only if still installed, so a fake installed after this one stays in place.
    if (model::UiServices() == this) model::SetUiServices(nullptr);
}

void FakeUiServices::MonitorAddMessage(std::span<const std::uint8_t> message) {
    monitor.emplace_back(message.begin(), message.end());
}

void FakeUiServices::EnableMenuItems() {
    ++menuUpdates;
}

model::TEditorView* FakeUiServices::CreateEditor(model::TLibElem& elem) {
    // Null when no callback was set.
    return createEditor ? createEditor(elem) : nullptr;
}

model::TTransferWindow* FakeUiServices::TransferWindow() {
    return transferWindow;
}

void FakeUiServices::ReloadNameLists() {
    ++nameListReloads;
    if (reloadNameLists) reloadNameLists();
}

model::TMidiFilePlayer* FakeUiServices::MediaPlayer() {
    return mediaPlayer;
}

std::optional<int> FakeUiServices::ActiveRhythmNoteKey() {
    return rhythmNoteKey;
}

void FakeUiServices::SetScreenCursor(int cursor) {
    cursors.push_back(cursor);
}

} // namespace testsupport
