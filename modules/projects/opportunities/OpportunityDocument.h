#pragma once
// An opportunity as a Word document (.docx): its number, customer, direct
// user and description, then its descriptions, each under the line of who
// wrote it and when.

#include "framework/data/ado/TADOConnection.h"

#include <QString>

namespace orvia::modules::projects {

void WriteOpportunityDocument(TADOConnection& connection, const QString& projNo, const QString& fileName);
// A text as a Word document, one paragraph per line.
void WriteTextDocument(const QString& text, const QString& fileName);
// The descriptions of an opportunity, each a line "[writer day]" (the time only when the day has
// one), a line of two blanks and its text, and an empty line; empty without any.
QString OpportunityDescriptionsText(TADOConnection& connection, const QString& projNo);

} // namespace orvia::modules::projects
