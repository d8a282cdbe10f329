#pragma once
// Configuration texts (TAS007, through the procedures "RAS007_2" and "RAS007_1")
// and message phrases (TAS001) for module code.

#include "platform/core/Variant.h"

#include <QString>

namespace orvia {

class TADOConnection;

// The text of a key, empty when it has none; on DBConn unless a connection is given.
QString GetSysCfgText(const QString& cfgNo, TADOConnection* connection = nullptr);
// Stores the text of a key, and its explanation when updated is 2; true.
bool SaveSysCfgText(const QString& cfgNo, const QString& cfgText, const QString& exp, int updated);

// The text of the first key that ends in "菜单名称" (the menu's name), empty
// when there is none.
QString GetMenuNameCfg(TADOConnection* connection = nullptr);

// The text of a phrase number. With a connection it is read there (the number
// itself when TAS001 has no such phrase, empty for an empty number); without,
// from the data module's phrases.
QString GetPhraseText(const Variant& phraseNo, TADOConnection* connection = nullptr);

} // namespace orvia
