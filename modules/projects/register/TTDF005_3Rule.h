#pragma once
// The rule of projects ("C" records of TDF005 numbered "XD…"), kept as a
// tree by their parent. A save needs the name, a project is not its own
// parent, and an end set before a set start is refused (a start alone is
// fine); the paths of the project and of those below it are rewritten in the
// save. A delete is refused by the data server, inside its batch, while the
// project has sub-projects or tasks; it takes the project's mapping of
// numbers taken over from outside with it.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::projects {

class TTDF005_3Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    static const QString& Kind();
    QString GetBillNoField() override { return QStringLiteral("ProjNo"); }
    // Closes (true) or reopens a project through the data server: refused with the reason.
    static void Finish(TADOConnection& connection, const QString& projNo, bool finish);

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void rewritePaths();
};

} // namespace orvia::modules::projects
