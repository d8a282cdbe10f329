#pragma once
// An opportunity as a Word document (.docx): its number, customer, direct
// user and description, then its descriptions, each under the line of who
// wrote it and when.

#include "framework/data/ado/TADOConnection.h"

#include <QString>

namespace orvia::modules::projects {

void WriteOpportunityDocument(TADOConnection& connection, const QString& projNo, const QString& fileName);

} // namespace orvia::modules::projects
