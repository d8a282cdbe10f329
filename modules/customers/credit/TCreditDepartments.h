#pragma once
// The business departments of a credit line, kept as a comma list of their
// numbers: their names for the lists and edits, and the chooser that offers
// the departments the operator may use on an object (with their parents, so
// the tree holds together).

#include <QString>
#include <functional>

class QWidget;

namespace orvia {
class TADOConnection;
class TvqLookUpComboBox2;
class TLeastDialog;
class TvqRootForm;
}

namespace orvia::modules::customers {

// The names of the departments of `numbers`, joined by "，" in the list's order (empty for none).
QString DepartmentNames(TADOConnection& connection, const QString& numbers);

// Runs the chooser over the departments of the operator's rights for creating on `objectNo` (every
// department in use for the super user or without a restriction), `numbers` chosen first. On OK answers
// true with `numbers` the choice. `run` shows the dialog (tests answer it); empty: modal.
bool ChooseDepartments(TvqRootForm& host, int objectNo, QString& numbers, const std::function<int(TLeastDialog&)>& run = {});

// The companies the operator may create credit lines for, as a comma list; empty for any (the super user or
// no restriction).
QString CreditCompanyLimit(TvqRootForm& host);
// Limits a company lookup to the companies the operator may create credit lines for (any for the super user
// or without a restriction).
void LimitToCreditCompanies(TvqRootForm& host, TvqLookUpComboBox2& companies);

// Runs the write of a credit dialog under the wait box of phrase 8096; a failure is shown as phrase 1048, a line break and the reason, and its
// text answered (empty when written).
QString WriteCreditLines(TvqRootForm& host, QWidget* dialog, const std::function<void()>& write);

} // namespace orvia::modules::customers
