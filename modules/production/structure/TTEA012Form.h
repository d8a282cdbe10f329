#pragma once
// "BOM明细表": every component line of every bill of materials in one list.
// A line saves through the bill's own checks: an audited bill is not
// changed, and the layers of all bills are walked again (a cycle refuses the
// save). A component added to a bill that already holds it adds its quantity
// per unit, exactly, to the line there.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia::modules::production {

class TTEA012Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEA012Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAF068_BM_All")}; }
    bool CheckBeforePost() override;
    void FormShow() override;
};

} // namespace orvia::modules::production
