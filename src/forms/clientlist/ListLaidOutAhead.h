#pragma once

#include <functional>

class QComboBox;

// A list view places every one of its rows once after its items change
// (about 0.1 s at a million clients), by default when it is next shown: the
// first drop-down after the client list was read waited for it with the
// window's thread held. A client list's drop-down lays its rows out ahead
// instead, in slices between the window's events, as soon as its items
// change, so a press finds them placed. Called again after the list is given
// another model.
void LayOutAhead(QComboBox* list);
// Whether every row of LIST's drop-down is placed (true for a list that
// does not lay out ahead).
bool ListLaidOut(QComboBox* list);
// Runs DONE once every row of LIST's drop-down is placed, at once when they
// are; not when LIST is gone first.
void WhenListLaidOut(QComboBox* list, std::function<void()> done);
