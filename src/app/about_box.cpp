#include "about_box.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <array>
#include <cmath>

#include "menu_icons.h"
#include "ui/design_metrics.h"
#include "ui/main_texts.h"

namespace porvel {
namespace {

// The about text table; the blanks at either end belong to the texts. The English April is
// " apri " as the instrument's documents print it.
enum AboutText : int {
    kVersionWord,
    kDateWord,
    kProduct,
    kJanuary,
    kFebruary,
    kMarch,
    kApril,
    kMay,
    kJune,
    kJuly,
    kAugust,
    kSeptember,
    kOctober,
    kNovember,
    kDecember,
    kTelFax,
    kMultichannel,
    kAboutTextCount,
};
constexpr std::array<KeyedText<AboutText>, kAboutTextCount> kAboutTexts = {{
    {kVersionWord, {u"Версия ", u"Version "}},
    {kDateWord, {u" от ", u" of "}},
    {kProduct, {u"Porvel", u"Porvel"}},
    {kJanuary, {u" января ", u" january "}},
    {kFebruary, {u" февраля ", u" february "}},
    {kMarch, {u" марта ", u" march "}},
    {kApril, {u" апреля ", u" apri "}},
    {kMay, {u" мая ", u" may "}},
    {kJune, {u" июня ", u" june "}},
    {kJuly, {u" июля ", u" july "}},
    {kAugust, {u" августа ", u" august "}},
    {kSeptember, {u" сентября ", u" september "}},
    {kOctober, {u" октября ", u" october "}},
    {kNovember, {u" ноября ", u" november "}},
    {kDecember, {u" декабря ", u" december "}},
    {kTelFax, {u"тел./факс. ", u"tel./fax"}},
    {kMultichannel, {u" многоканальный ", u" multichannel "}},
}};
static_assert(KeysInOrder(kAboutTexts, kAboutTextCount));
constexpr std::array<const char*, 12> kMonthAbbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// A month's words are January's row plus the month's place in this list.
static_assert(kDecember - kJanuary + 1 == static_cast<int>(kMonthAbbreviations.size()));
// The same in both languages.
constexpr char16_t kYearSuffix[] = u" г.";

// The maker's data: placeholders of this project, not a real company's.
constexpr char16_t kTelephones[] = u"555-01-00, 555-01-01";
constexpr char16_t kEMail[] = u"mail@example.org";
constexpr char16_t kWebAddress[] = u"www.example.org";
// The hints are the same in both languages.
constexpr char16_t kWebHint[] = u"Посетите нашу страницу в Интернете";
constexpr char16_t kMailHint[] = u"Написать письмо";

// Design pixels of a 120 dpi screen.
constexpr int kPanelWidth = 356, kPanelHeight = 208;
constexpr int kMargin = 10;        // around the panel, and inside it left and right of the texts
constexpr int kRightMargin = 7;    // right of the panel
constexpr int kButtonGap = 13;     // between the panel and OK
constexpr int kBottomMargin = 16;  // below OK
constexpr int kButtonWidth = 92, kButtonHeight = 31;
constexpr int kFontPx = 14, kLinkFontPx = 15;
constexpr int kPictureWidth = 100, kPictureHeight = 80;
constexpr int kPictureGap = 8;   // between the picture and the product name
constexpr int kNameTop = 20;     // the product name below the panel's top
constexpr int kLineGap = 12;     // between lines of text
constexpr int kLinksGap = 21;    // between the telephones and the links
constexpr int kPhoneLeft = 84;   // where the telephones start
constexpr int kWordGap = 4;      // at least between "tel./fax" and the telephones
constexpr int kPhoneWidth = 98;  // the telephones wrap in this width
constexpr int kPhoneHeight = 48;
constexpr int kMailLeft = 236;
constexpr int kPanelPadding = 10;  // below the links

QString About(AboutText row, Language language) {
    return TextOf(kAboutTexts, row, language);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& designText) {
    auto* label = new QLabel(designText, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

void MakeLink(QLabel* label) {
    QFont font = DesignFont(kLinkFontPx);
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
}

// The widest word of `label`'s text in whole pixels, so that a word-wrapped label never cuts one.
int WidestWord(const QLabel& label) {
    const QFontMetricsF metrics(label.font());
    qreal widest = 0;
    for (const QString& word : label.text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return static_cast<int>(std::ceil(widest));
}

// The program icon centred in a picture of the picture box's proportions, so that stretching it
// to the box does not distort it.
QPixmap ProductPicture() {
    const QSize box(Design(kPictureWidth), Design(kPictureHeight));
    QPixmap picture(box * 2);
    picture.fill(Qt::transparent);
    const int side = picture.height();
    QPainter painter(&picture);
    painter.drawPixmap((picture.width() - side) / 2, 0,
                       ApplicationIcon().pixmap(QSize(side, side)));
    return picture;
}

}  // namespace

AboutTexts ComposeAboutTexts(const VersionInfo& info, const QString& buildDate, Language language) {
    AboutTexts texts;
    texts.productName = About(kProduct, language);
    if (!info.present) return texts;
    const std::optional<BuildDate> date = SplitBuildDate(buildDate);
    if (!date) return texts;

    int month = 0;  // January's words for a month that is not one of the twelve
    for (std::size_t m = 0; m < kMonthAbbreviations.size(); ++m)
        if (date->month == QLatin1String(kMonthAbbreviations[m])) month = static_cast<int>(m);
    const QString dateText = About(kDateWord, language) + date->day +
                             About(static_cast<AboutText>(kJanuary + month), language) +
                             date->year + QString::fromUtf16(kYearSuffix);
    texts.comments = About(kTelFax, language);
    texts.phoneNote = About(kMultichannel, language);

    if (const auto version = VersionString(info, QStringLiteral("FileVersion")))
        texts.version = About(kVersionWord, language) + *version + dateText;
    texts.copyright = VersionString(info, QStringLiteral("LegalCopyright"));
    return texts;
}

AboutBox::AboutBox(Language language, QWidget* parent, const VersionInfo& info,
                   const QString& buildDate)
    : QDialog(parent), language_(language) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(ApplicationIcon());
    setFont(DesignFont(kFontPx));

    panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setMinimumSize(Design(kPanelWidth), Design(kPanelHeight));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);
    QPalette panelPalette = panel->palette();
    panelPalette.setColor(QPalette::Window, panelPalette.color(QPalette::Base));
    panel->setPalette(panelPalette);

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setFixedSize(Design(kPictureWidth), Design(kPictureHeight));
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(ProductPicture());
    ProgramIcon->setCursor(Qt::PointingHandCursor);
    ProgramIcon->setToolTip(QString::fromUtf16(kWebHint));

    ProductName = MakeLabel(panel, "ProductName", QString());
    Version = MakeLabel(panel, "Version", QStringLiteral("Version"));
    copyrightLabel = MakeLabel(panel, "copyrightLabel", QStringLiteral("Copyright"));
    Comments = MakeLabel(panel, "Comments", QStringLiteral("тел./факс."));
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Comments->setMinimumWidth(Design(kPhoneLeft - kMargin - kWordGap));
    phoneLabel = MakeLabel(panel, "phoneLabel", QString::fromUtf16(kTelephones));
    phoneLabel->setWordWrap(true);
    phoneLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    phoneLabel->setFixedWidth(std::max(Design(kPhoneWidth), WidestWord(*phoneLabel)));
    phoneLabel->setMinimumHeight(Design(kPhoneHeight));
    phoneNoteLabel = MakeLabel(panel, "phoneNoteLabel", QStringLiteral("(многоканальный)"));
    phoneNoteLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mailLabel = MakeLabel(panel, "mailLabel", QString::fromUtf16(kEMail));
    mailLabel->setToolTip(QString::fromUtf16(kMailHint));
    MakeLink(mailLabel);
    webLabel = MakeLabel(panel, "webLabel", QString::fromUtf16(kWebAddress));
    webLabel->setToolTip(QString::fromUtf16(kWebHint));
    MakeLink(webLabel);
    for (QWidget* link : std::initializer_list<QWidget*>{ProgramIcon, mailLabel, webLabel})
        link->installEventFilter(this);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setMinimumSize(Design(kButtonWidth), Design(kButtonHeight));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    LayOut();
    FillTexts(info, buildDate);
}

// The picture with the product name and version beside it, the copyright line, the telephones
// and the two links on the sunken panel, OK centred under it. The box is as large as the design
// and grows to the right and down when the desktop's font makes a text longer.
void AboutBox::LayOut() {
    const int inset = Design(kMargin) - panel->frameWidth();
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    names->addSpacing(Design(kNameTop));
    names->addWidget(ProductName);
    names->addSpacing(Design(kLineGap));
    names->addWidget(Version);
    names->addStretch();
    auto* top = new QHBoxLayout;
    top->setSpacing(Design(kPictureGap));
    top->addWidget(ProgramIcon, 0, Qt::AlignTop);
    top->addLayout(names, 1);

    auto* phones = new QHBoxLayout;
    phones->setSpacing(0);
    phones->addWidget(Comments);
    phones->addSpacing(Design(kWordGap));
    phones->addWidget(phoneLabel);
    phones->addWidget(phoneNoteLabel);
    phones->addStretch();

    webLabel->setMinimumWidth(Design(kMailLeft - 2 * kMargin));
    auto* links = new QHBoxLayout;
    links->setSpacing(Design(kMargin));
    links->addWidget(webLabel);
    links->addWidget(mailLabel);
    links->addStretch();

    auto* texts = new QVBoxLayout(panel);
    texts->setContentsMargins(inset, 0, inset, Design(kPanelPadding) - panel->frameWidth());
    texts->setSpacing(0);
    texts->addLayout(top);
    texts->addWidget(copyrightLabel);
    texts->addSpacing(Design(kLineGap));
    texts->addLayout(phones);
    texts->addSpacing(Design(kLinksGap));
    texts->addLayout(links);
    texts->addStretch();

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(Design(kMargin), Design(kMargin), Design(kRightMargin),
                            Design(kBottomMargin));
    box->setSpacing(Design(kButtonGap));
    box->addWidget(panel);
    box->addWidget(okButton, 0, Qt::AlignHCenter);
    box->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutBox::FillTexts(const VersionInfo& info, const QString& buildDate) {
    setWindowTitle(MainTextOf(MainText::About, language_));
    const AboutTexts texts = ComposeAboutTexts(info, buildDate, language_);
    auto put = [](QLabel* label, const std::optional<QString>& text) {
        if (text) label->setText(*text);
    };
    put(ProductName, texts.productName);
    put(Version, texts.version);
    put(copyrightLabel, texts.copyright);
    put(Comments, texts.comments);
    put(phoneNoteLabel, texts.phoneNote);
}

void AboutBox::OnMailClicked() {
    // The subject goes into the mail link percent-encoded, so a title with blanks or other
    // characters special in a link arrives whole.
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(mailLabel->text());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("Subject"), MainTextOf(MainText::ProductName, language_));
    mail.setQuery(query);
    QDesktopServices::openUrl(mail);  // a failure shows nothing
}

void AboutBox::OnWebClicked() {
    QDesktopServices::openUrl(QUrl::fromUserInput(webLabel->text()));
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == mailLabel) {
            OnMailClicked();
            return true;
        }
        if (watched == webLabel || watched == ProgramIcon) {
            OnWebClicked();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace porvel
