// A headless main window with scripted answers, for the command tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/codec.h"
#include "headless_editor.h"
#include "test_support.h"

namespace quillon::editor {

using services::Answer;
using services::Buttons;
using services::Icon;
using services::Window;

class EditorTest : public ::testing::Test {
 protected:
  // Opens `text` written plain (or encoded, for a .txb name) to a file in
  // the test's folder, through the Open command.
  void OpenText(std::string_view text, std::string_view name = "brief.txt") { OpenTextIn(h, text, name); }
  // The same in another editor, for a table of cases that each start afresh.
  void OpenTextIn(HeadlessEditor& editor, std::string_view text, std::string_view name = "brief.txt") {
    const std::string path = dir / name;
    quillon::testing::WriteFile(path, name.ends_with(".txb") ? core::EncodeBriefing(text) : std::string(text));
    editor.files.ScriptPath(path);
    editor.editor.Open();
    ASSERT_EQ(editor.editor.file.CurrentFileName(), path) << "the Open command did not take the file";
  }

  // New, answering the game-version chooser with `mode` and, for Descent 2,
  // the background picture dialog with `pair`'s lines (empty: cancelled).
  void NewBriefing(std::int16_t mode, std::string margin = {}, std::string picture = {}) {
    h.dialogs.Script(Window::frm_mode, [this, mode] {
      h.shared.EditMode = mode;
      h.shared.CodeResult.clear();
    });
    if (mode == 2) ScriptBackground(std::move(margin), std::move(picture));
    h.editor.New();
  }

  // The background picture dialog closed with these lines in BackgroundCode.
  void ScriptBackground(std::string margin, std::string picture) {
    h.dialogs.Script(Window::Frm_BPCXEDit, [this, margin = std::move(margin), picture = std::move(picture)] {
      h.shared.BackgroundCode.MarginLine = margin;
      h.shared.BackgroundCode.PictureLine = picture;
      h.shared.CodeResult.clear();
    });
  }

  // A code dialog closed with `result` in CodeResult.
  void ScriptDialog(Window window, std::string result) {
    h.dialogs.Script(window, [this, result = std::move(result)] { h.shared.CodeResult = result; });
  }

  // A code dialog closed with Cancel: CodeResult as it was handed in.
  void ScriptCancel(Window window) {
    h.dialogs.Script(window, [] {});
  }

  const services::ShownMessage* LastMessage() const {
    return h.messages.Log().empty() ? nullptr : &h.messages.Log().back();
  }
  bool Shown(std::string_view text) const {
    for (const auto& message : h.messages.Log()) {
      if (message.text == text) return true;
    }
    return false;
  }

  // Stores the open page and scene and gives the whole briefing.
  const std::string& Stored() {
    h.model.StorePage();
    h.model.StoreScene();
    return h.document.BriefingText();
  }

  void TearDown() override {
    EXPECT_TRUE(h.messages.ScriptDone()) << "a scripted answer was not used";
    EXPECT_TRUE(h.dialogs.ScriptDone()) << "a scripted dialog or prompt was not used";
    EXPECT_TRUE(h.files.ScriptDone()) << "a scripted file dialog was not used";
    EXPECT_EQ(h.busy.Depth(), 0) << "the busy pointer was left on";
  }

  quillon::testing::TempDir dir;
  HeadlessEditor h;
};

}  // namespace quillon::editor
