#pragma once
// Every module's declaration (ModuleDeclaration.h), in the order their rows
// are installed: where two declare the same row, the first one's stands.

#include "database/schema/ModuleDeclaration.h"

#include <QString>

namespace orvia::schema {

const std::vector<const ModuleDeclaration*>& moduleDeclarations();
// The declaration of a module by its name, ignoring case; null when none.
const ModuleDeclaration* findModuleDeclaration(const QString& module);
// The first declared code-table text of the key (matched exactly); null when none.
const DeclaredCatalogueText* findDeclaredCatalogueText(const QString& key);
// The first declared phrase of the number; null when none.
const DeclaredPhrase* findDeclaredPhrase(int no);
// The declared own-record exception of the operation; null when none.
const DeclaredOwnRecord* findDeclaredOwnRecord(const QString& kind, int handleNo);
// The kind whose save writes the bills of this kind as its paired bills; empty when none.
QString pairedSourceKind(const QString& kind);

} // namespace orvia::schema
