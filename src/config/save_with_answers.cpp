/*
 * Repeats a save until it succeeds, fails or is called off, asking through SaveQuestions between
 * the tries. An answer changes what the next SaveConfig gets: leave to overwrite, or new base and
 * chosen tables. WithChosenValues turns a merge and one answer per conflict into such a chosen
 * table.
 */
#include "config/save_with_answers.h"

#include <cerrno>
#include <variant>

namespace tw {

SaveOutcome SaveWithAnswers(FileSystem& files, const std::string& path, const ConfigTable& loaded,
                            const ConfigTable& ours, SaveQuestions& questions) {
  using Kind = SaveOutcome::Kind;
  ConfigTable base = loaded;
  ConfigTable chosen = ours;
  WhenUnreadable when_unreadable = WhenUnreadable::kWithhold;
  for (;;) {
    const SaveResult result = SaveConfig(files, path, base, chosen, when_unreadable);
    if (const auto* failed = std::get_if<SaveFailed>(&result)) return {Kind::kFailed, failed->error};
    if (std::holds_alternative<Saved>(result)) return {Kind::kSaved};
    if (std::holds_alternative<SavedMerged>(result)) return {Kind::kSavedMerged};
    if (const auto* unreadable = std::get_if<FileUnreadable>(&result)) {
      // A file the save would not write cannot be overwritten either.
      if (unreadable->not_overwritable) return {Kind::kFailed, *unreadable->not_overwritable};
      if (!questions.OverwriteUnreadable(unreadable->why)) return {Kind::kBackToMenus};
      // The yes holds for every later round too, even if conflicts are asked about in between.
      when_unreadable = WhenUnreadable::kOverwrite;
      continue;
    }
    const SaveConflicts& conflicts = std::get<SaveConflicts>(result);
    std::optional<ConfigTable> answered = questions.ChooseInConflicts(conflicts);
    if (!answered) return {Kind::kBackToMenus};
    chosen = std::move(*answered);
    // The file as just found becomes the base, or its change would conflict again: loaded 5, found
    // 7, chosen 9 clashes, while base 7, found 7, chosen 9 does not.
    base = conflicts.found;
  }
}

ConfigTable WithChosenValues(const ConfigTable& merged, const std::vector<LineConflict>& conflicts,
                             const std::vector<bool>& theirs) {
  ConfigTable chosen = merged;
  for (std::size_t i = 0; i < conflicts.size(); ++i) {
    // theirs needs an entry for each conflict: at() throws when it is shorter.
    chosen.Set(conflicts[i].line, theirs.at(i) ? conflicts[i].theirs : conflicts[i].ours);
  }
  return chosen;
}

}  // namespace tw
