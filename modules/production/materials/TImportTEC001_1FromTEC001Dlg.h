#pragma once
// "从领料单转入" of the material return and the scrap bill: issue (or return)
// bills that are ready with something left, and their lines with what may
// still be given back or scrapped (their quantity less returned and scrapped).

#include "modules/production/materials/TSourceBillImportDlg.h"


namespace orvia::modules::production {

class TImportTEC001_1FromTEC001Dlg : public TSourceBillImportDlg {
    Q_OBJECT
public:
    explicit TImportTEC001_1FromTEC001Dlg(QWidget* parent = nullptr);
    // The kind whose bills are offered: "TEC001" (the default) or "TEC001_1".
    void SetSourceKind(const QString& kind);

};

// The scrap bill's choice of issue lines.
class TImportTEC10Dlg : public TImportTEC001_1FromTEC001Dlg {
    Q_OBJECT
public:
    explicit TImportTEC10Dlg(QWidget* parent = nullptr);
};

} // namespace orvia::modules::production
