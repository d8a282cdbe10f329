#pragma once
// Most of what a database test costs is installing the account set's schema. The
// fixtures copy a template installed once per run instead (ScratchDatabase::becomeCopyOf).

#include "platform/db/drivers/Driver.h"

#include <QString>

namespace orvia::testing {

// The template key of an account set installed from the schema compiled into this program
// (its text and version), with `stage` naming what was done to it after the install.
QString accountSetTemplateKey(const QString& stage);

// The template of a freshly installed account set: its key, and how an empty database is filled.
QString installedAccountSetKey();
void installAccountSetInto(const db::ConnectionSettings& settings);
// A connection to an account set copied from a template, with the schema's catalogue, as
// schema::openAccountSet gives one but without checking every table of it again.
std::unique_ptr<db::Connection> openCopiedAccountSet(const db::ConnectionSettings& settings);

} // namespace orvia::testing
