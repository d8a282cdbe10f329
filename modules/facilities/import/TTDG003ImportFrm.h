#pragma once
// "设施管理台面  导入窗": facilities of one kind (and, when a class is the
// target, of that class) from an Excel sheet whose titles are "工号",
// "设施名称" and, for a kind with use numbers, "使用号名称", all text. The
// data server adds what is new and lends to the employees named, all of the
// run or nothing; the report tells each row's outcome.

#include "framework/forms/import/TImportFromExcelFrm.h"

class QLineEdit;

namespace orvia::modules::facilities {

class TTDG003ImportFrm : public TImportFromExcelFrm {
    Q_OBJECT
public:
    explicit TTDG003ImportFrm(QWidget* parent = nullptr);
    // The node of the kind-and-class tree the facilities go under: a class
    // number, or "Kind" and a kind number.
    void SetImportTarget(const QString& node);
    const QString& KindNo() const { return m_kind; }
    bool WithUseNumbers() const { return m_withNumbers; }
    // "设施种类：" above the sheet: the target node's name path.
    QLineEdit* TargetPath() const { return m_targetPath; }

protected:
    bool IsSheetImportable(const QString& sheet) override;
    void ImportSheet(TDataSet& sheet) override;
    void GetFormatHint(QStringList& lines) override;

private:
    QStringList neededTitles() const;
    QString m_kind, m_class;
    bool m_withNumbers = false;
    QLineEdit* m_targetPath = nullptr;
};

} // namespace orvia::modules::facilities
