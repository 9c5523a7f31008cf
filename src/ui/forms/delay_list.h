#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace pendulix {

// The delays before keystrokes are sent, in seconds, from 1 second to 16 minutes: the event
// editor's and the task editor's delay lists.
const QStringList& KeystrokeDelays();
// The delays before a reload program starts, in seconds (the event editor's Reload frame).
const QStringList& ReloadDelays();

// The entry of `entries` that a stored `value` shows as: the equal one, else the first. A list
// that opens on a value it does not hold shows (and then stores) its first entry.
QString ChoiceFor(const QStringList& entries, const QString& value);

// Fills a drop-down list with `entries` and selects ChoiceFor(entries, value). Returns the text
// now selected, which the caller stores in its slot as a choice by the user would be.
QString FillChoiceList(QComboBox* list, const QStringList& entries, const QString& value);

}  // namespace pendulix
