// The scene list, the page list and the page box of the main window, filled
// from the document and kept in step with it.
//
// Selecting an entry of either list, by the user or by a command, runs
// SceneSelected or PageSelected: the edit of the page box is stored first,
// then the selected scene or page is shown. An edit of the page text can add
// or take away markers (a custom code, a paste, a letter typed after a "$"):
// after a store the lists follow the text again, the current page and scene
// still selected. The failures of a selection are shown here, in the
// system's words.
#pragma once

#include <cstdint>
#include <functional>

#include "core/document.h"
#include "services/services.h"

namespace quillon::editor {

class Navigation {
 public:
  // Wires the selection handling of both lists to SceneSelected and
  // PageSelected.
  Navigation(core::Document& document, services::ListControl& sceneList, services::ListControl& pageList,
             services::TextBox& pageBox, services::MessageBoxes& messages);
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  // The scene list from the briefing, nothing selected.
  void FillSceneList();
  // The document's LoadScene and LoadSceneOf, with the page list filled and
  // page 1 shown.
  bool LoadScene(std::int16_t level);
  bool LoadSceneOf(std::string_view label);
  // The document's ShowPage, in the page box; a page outside the scene is
  // reported.
  void ShowPage(int n);
  // The two splices, with the lists brought in step afterwards.
  void StorePage();
  void StoreScene();
  void SceneSelected();
  void PageSelected();
  // Nothing current, an empty page box.
  void ClearCurrent();
  // Both lists filled again and the page box shown from what the document
  // has current (an undo changed it), the caret at `caret`.
  void ShowCurrent(int caret);
  // Shows the document's warning of data after the end marker, when `found`.
  void WarnOfDataAfterEndMarker(bool found);
  // Brings the scene list in step with the text, the current scene's entry
  // selected, without loading anything.
  void SyncSceneList();
  // Runs, with the document's PageIsCurrent, whenever that can have changed:
  // after a page was shown, a selection handled or the current page cleared.
  void SetCurrentPageHandler(std::function<void(bool pageIsCurrent)> handler);

  core::Document& Document() { return document_; }
  const core::Document& Document() const { return document_; }

 private:
  void FillPageList();
  void SyncPageList();
  void ReportCurrentPage();
  // Selects `position` without running the selection handling.
  void SelectQuietly(services::ListControl& list, int position);

  std::function<void(bool)> currentPageHandler_;
  // While the lists are being brought in step: no selection handling.
  bool syncing_ = false;
  core::Document& document_;
  services::ListControl& sceneList_;
  services::ListControl& pageList_;
  services::TextBox& pageBox_;
  services::MessageBoxes& messages_;
};

}  // namespace quillon::editor
