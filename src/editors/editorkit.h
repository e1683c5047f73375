#pragma once

#include <QString>

#include <functional>

class QListWidget;

// What the two sentence bank editors share: their numbered lists of names.
namespace editorkit {

// Fills `list` with the items "name + blanks + number" for numbers 1 to 10, the names coming
// from `nameOf`. With four or more blanks the last four characters of an item never reach
// into its name, so any name gives back its number.
void fillNumbered(QListWidget* list, const std::function<QString(int)>& nameOf, int blanks);

// The number of the list's current item, 0 when none is chosen.
int chosenNumber(const QListWidget* list);

// Runs `handler` when an item is clicked, or chosen with Return or Enter.
void onChoose(QListWidget* list, const std::function<void()>& handler);

} // namespace editorkit
