#pragma once

#include <QByteArray>
#include <QString>

struct Module1;

// Selects the home city (index 0) and writes the world clock's 21 cities in their fixed
// order: Frankfurt first, the other twenty alphabetically.
void FillCityTable(Module1& globals);

// The time-zone database's id of a city of the table ("Europe/Berlin" for "Frankfurt"),
// or an empty id for a name the table does not hold.
QByteArray cityTimeZoneId(const QString& name);
