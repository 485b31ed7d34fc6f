#include "screenshot_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QTimer>
#include <array>

#include "screen_image.h"
#include "ui/design_metrics.h"
#include "ui/main_texts.h"
#include "ui/message_box.h"

namespace porvel {
namespace {

enum Text {
    kCaption,
    kButton,
    kSaveCheck,
    kClipboardCheck,
    kInkLabel,
    kBackgroundLabel,
    kSaveFailed,
    kErrorCaption,
    kTextCount
};
constexpr std::array<KeyedText<Text>, kTextCount> kTexts = {{
    {kCaption, {u"Скриншот", u"Screenshot"}},
    {kButton, {u"Обновить", u"Update"}},
    {kSaveCheck, {u"сохранять в *.bmp", u"save to *.bmp"}},
    {kClipboardCheck, {u"сохранять в буфер", u"save to clipboard"}},
    {kInkLabel, {u"цвет надписи", u"pen"}},
    {kBackgroundLabel, {u"цвет фона", u"background"}},
    {kSaveFailed, {u"Не удалось сохранить «%1»: %2", u"Could not save \"%1\": %2"}},
    {kErrorCaption, {u"Ошибка", u"Error"}},
}};
static_assert(KeysInOrder(kTexts, kTextCount));

constexpr int kTimerMs = 500;
constexpr int kFontPx = 14;
constexpr int kDone = 100;
constexpr int kSwatchMargin = 4;

QString T(Text text, Language language) {
    return TextOf(kTexts, text, language);
}

// Design pixels of a 120 dpi screen: the window's margins, the gaps between its rows from the
// top down and the least sizes of its controls.
constexpr int kLeftMargin = 10, kTopMargin = 16, kRightMargin = 5, kBottomMargin = 7;
constexpr int kViewLeft = 41;
constexpr int kButtonTop = 108;
constexpr int kGaugeGap = 4, kSaveGap = 8, kClipboardGap = 5, kInkGap = 6, kBackgroundGap = 17,
              kStatusGap = 8;
constexpr int kButtonWidth = 159, kButtonHeight = 31, kGaugeHeight = 7;
constexpr int kCheckWidth = 165, kCheckHeight = 24;
constexpr int kSwatchWidth = 47, kSwatchHeight = 22, kSwatchLabelGap = 12;
constexpr int kLabelHeight = 17;

QHBoxLayout* ColorRow(QPushButton* box, QLabel* label) {
    box->setMinimumSize(Design(kSwatchWidth), Design(kSwatchHeight));
    label->setMinimumHeight(Design(kLabelHeight));
    auto* row = new QHBoxLayout;
    row->setSpacing(Design(kSwatchLabelGap));
    row->addWidget(box);
    row->addWidget(label, 1);
    return row;
}

}  // namespace

ColorBox::ColorBox(const QColor& color, QWidget* parent) : QPushButton(parent) {
    Select(color);
    connect(this, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(color_, this);
        if (chosen.isValid()) Select(chosen);
    });
}

void ColorBox::Select(const QColor& color) {
    color_ = color;
    QPixmap swatch(Design(kSwatchWidth) - 2 * kSwatchMargin,
                   Design(kSwatchHeight) - 2 * kSwatchMargin);
    swatch.fill(color);
    setIcon(swatch);
    setIconSize(swatch.size());
}

ScreenshotWindow::ScreenshotWindow(ExchangeSession& session, Language language, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      screenView(new QLabel(this)),
      readButton(new QPushButton(this)),
      progressGauge(new QProgressBar(this)),
      saveToFileBox(new QCheckBox(this)),
      copyToClipboardBox(new QCheckBox(this)),
      inkColorBox(new ColorBox(Qt::black, this)),
      backgroundColorBox(new ColorBox(Qt::white, this)),
      inkLabel(new QLabel(this)),
      backgroundLabel(new QLabel(this)),
      statusLabel(new QLabel(this)),
      gaugeTimer(new QTimer(this)),
      savePictureDialog(new QFileDialog(this)),
      language_(language),
      exchange_(session, language) {
    setObjectName(QStringLiteral("ScreenshotWindow"));
    setFont(DesignFont(kFontPx));
    readButton->setAutoDefault(false);
    progressGauge->setRange(0, kDone);
    progressGauge->setTextVisible(false);
    progressGauge->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: navy; }"));
    progressGauge->hide();
    LayOut();
    gaugeTimer->setInterval(kTimerMs);
    savePictureDialog->setAcceptMode(QFileDialog::AcceptSave);
    savePictureDialog->setOption(QFileDialog::DontUseNativeDialog);
    SizeFileDialog(*savePictureDialog);
    savePictureDialog->setNameFilters(
        {QStringLiteral("BMP (*.bmp)"), QStringLiteral("PNG (*.png)")});
    savePictureDialog->setDefaultSuffix(QStringLiteral("bmp"));
    connect(savePictureDialog, &QFileDialog::filterSelected, this, [this](const QString& f) {
        savePictureDialog->setDefaultSuffix(f.contains(QStringLiteral("png")) ? "png" : "bmp");
    });
    connect(readButton, &QPushButton::clicked, this, &ScreenshotWindow::OnReadClicked);
    connect(gaugeTimer, &QTimer::timeout, this, &ScreenshotWindow::OnGaugeTimer);
    connect(saveToFileBox, &QCheckBox::clicked, this, &ScreenshotWindow::OnSaveToFileToggled);
    ApplyTexts();
}

// The screen's picture at the top, Update with its gauge under it, the two check boxes, the two
// colour boxes with their labels and the status line, each row under the one before; the window
// is as large as the design and grows for longer texts.
void ScreenshotWindow::LayOut() {
    screenView->setFixedSize(kScreenImageWidth, kScreenImageHeight);
    auto* view = new QHBoxLayout;
    view->addSpacing(Design(kViewLeft - kLeftMargin));
    view->addWidget(screenView);
    view->addStretch();

    // The gauge shows only while a picture is read and keeps its place meanwhile.
    readButton->setMinimumSize(Design(kButtonWidth), Design(kButtonHeight));
    progressGauge->setFixedHeight(Design(kGaugeHeight));
    QSizePolicy gaugePolicy = progressGauge->sizePolicy();
    gaugePolicy.setRetainSizeWhenHidden(true);
    progressGauge->setSizePolicy(gaugePolicy);
    auto* read = new QVBoxLayout;
    read->setSpacing(Design(kGaugeGap));
    read->addWidget(readButton);
    read->addWidget(progressGauge);

    for (QCheckBox* box : {saveToFileBox, copyToClipboardBox})
        box->setMinimumSize(Design(kCheckWidth), Design(kCheckHeight));
    statusLabel->setMinimumHeight(Design(kLabelHeight));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Design(kLeftMargin), Design(kTopMargin), Design(kRightMargin),
                               Design(kBottomMargin));
    column->setSpacing(0);
    column->addLayout(view);
    column->addSpacing(Design(kButtonTop - kTopMargin) - kScreenImageHeight);
    column->addLayout(read);
    column->setAlignment(read, Qt::AlignLeft);
    column->addSpacing(Design(kSaveGap));
    column->addWidget(saveToFileBox);
    column->addSpacing(Design(kClipboardGap));
    column->addWidget(copyToClipboardBox);
    column->addSpacing(Design(kInkGap));
    column->addLayout(ColorRow(inkColorBox, inkLabel));
    column->addSpacing(Design(kBackgroundGap));
    column->addLayout(ColorRow(backgroundColorBox, backgroundLabel));
    column->addSpacing(Design(kStatusGap));
    column->addWidget(statusLabel);
    column->setSizeConstraint(QLayout::SetFixedSize);
}

ScreenshotWindow::~ScreenshotWindow() {
    exchange_.Finish();
}

void ScreenshotWindow::done(int result) {
    exchange_.Finish();
    gaugeTimer->stop();
    QDialog::done(result);
}

void ScreenshotWindow::ApplyTexts() {
    setWindowTitle(T(kCaption, language_));
    readButton->setText(T(kButton, language_));
    saveToFileBox->setText(T(kSaveCheck, language_));
    copyToClipboardBox->setText(T(kClipboardCheck, language_));
    inkLabel->setText(T(kInkLabel, language_));
    backgroundLabel->setText(T(kBackgroundLabel, language_));
    savePictureDialog->setWindowTitle(T(kSaveCheck, language_));
}

void ScreenshotWindow::OnReadClicked() {
    ExchangeControls controls;
    controls.gauge = progressGauge;
    controls.statusLabel = statusLabel;
    progressGauge->setValue(0);
    if (!exchange_.Start(Operation::ReadScreen, ListsFlag::Unchanged, controls, nullptr)) return;
    gaugeTimer->start();
    progressGauge->show();
    readButton->setEnabled(false);
}

void ScreenshotWindow::OnGaugeTimer() {
    // The gauge reaches 100 only once the whole screen block has arrived.
    if (progressGauge->value() != kDone) return;
    gaugeTimer->stop();
    picture_ = ScreenImage(exchange_.Session().exchange.screen, inkColorBox->Selected(),
                           backgroundColorBox->Selected());
    screenView->setPixmap(QPixmap::fromImage(picture_));
    progressGauge->hide();
    readButton->setEnabled(true);
    if (copyToClipboardBox->isChecked()) QApplication::clipboard()->setImage(picture_);
    QString error;
    if (saveToFileBox->isChecked() && !fileName_.isEmpty() &&
        !SaveScreenImage(picture_, fileName_, &error))
        LocalizedMessageBox(T(kSaveFailed, language_).arg(fileName_, error),
                            T(kErrorCaption, language_), box::kError, language_);
}

void ScreenshotWindow::OnSaveToFileToggled(bool checked) {
    if (!checked) return;
    if (!fileName_.isEmpty()) savePictureDialog->selectFile(fileName_);
    if (savePictureDialog->exec() == QDialog::Accepted &&
        !savePictureDialog->selectedFiles().isEmpty())
        fileName_ = savePictureDialog->selectedFiles().front();
}

}  // namespace porvel
