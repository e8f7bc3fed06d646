#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

// How to reach the maker: the About box, the status bar and "浏览作者的网站".
namespace Maker {
inline const QString Website = QStringLiteral("https://lumora.example.com");
inline const QString SupportPhone = QStringLiteral("400-820-6175");
inline const QString SalesPhone = QStringLiteral("400-820-6176");
inline const QString Email = QStringLiteral("support@lumora.example.com");
}  // namespace Maker

// "关于我们": the product, its version and the maker's contact details.
class TfrmAboutInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAboutInfo(QWidget* parent = nullptr);

    QPushButton* btnOk;
};
