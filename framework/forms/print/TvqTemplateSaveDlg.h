#pragma once
// The name dialog of the print designer ("保存/加载"): "套板名称：" with the
// bill style's template names, and "保存为票据打印模板". Saving refuses an
// empty name with "请输入套板名称。" and stays open.

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace orvia {

class TvqTemplateSaveDlg : public QDialog {
    Q_OBJECT
public:
    explicit TvqTemplateSaveDlg(QWidget* parent = nullptr);
    // 0 save (the name may be typed), 1 load (a name is picked).
    void SetMode(int mode);
    void LoadNames(const QStringList& names);
    QString Name() const;
    void SetName(const QString& name);
    bool BillTemplate() const;
    QComboBox* NameBox() const { return m_name; }
    QCheckBox* BillBox() const { return m_bill; }

    // Runs the dialog; true when confirmed.
    bool Execute();
    // Runs the shown dialog in place of the user (tests); none: exec().
    static void SetRunner(std::function<int(TvqTemplateSaveDlg&)> runner);

    void done(int result) override;

private:
    QComboBox* m_name;
    QCheckBox* m_bill;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    int m_mode = 0;
};

} // namespace orvia
