#pragma once
// "全部内容" of the personal management window: every kind of record of one
// employee as a titled text section (grades, work and education history,
// titles, duties, home addresses, social relations, rewards), built afresh
// for the employee; sections without rows are left out.

#include "framework/forms/TvqDialog.h"

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

namespace orvia::modules::organisation {

class TTAX017_4Form : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX017_4Form(QWidget* parent = nullptr);

    QString EmpNo;
    void BuildArchive();
    void AddArchiveSection(const QString& title, const QString& text, int lineCount);
    // The sections shown, in order.
    QList<QWidget*> Sections() const;
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* panBack = nullptr;
    // Whether the sections (true) or "没有档案记录" are in front.
    bool SectionsInFront() const;

    // `value` filled with blanks to `bytes` bytes of the GBK code page (a
    // Chinese character two); a longer value stays whole.
    static QString FillTo(const QString& value, int bytes);

protected:
    void FormShow() override;

private:
    QWidget* m_sections = nullptr;
    QVBoxLayout* m_layout = nullptr;
    int m_counter = 100;
    int m_height = 0;
};

} // namespace orvia::modules::organisation
