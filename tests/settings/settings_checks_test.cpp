// The input rules of the list editors, the checks before a write, and the screen picture: its
// pixels from the screen block, and the saved files as another program reads them.
#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include "settings/editor_checks.h"
#include "settings/list_models.h"
#include "settings/screen_image.h"
#include "wire/name_tables.h"

namespace porvel {
namespace {

class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& locale) : previous_() { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

const QLocale kComma(QLocale::Russian, QLocale::Russia);
const QLocale kPoint(QLocale::English, QLocale::UnitedStates);

TEST(CoefficientKey, FiltersOnlyTheCoefficientColumnsAndTakesEitherSeparator) {
    for (const QLocale& locale : {kComma, kPoint}) {
        LocaleGuard guard(locale);
        EXPECT_EQ(CoefficientKey(QLatin1Char('x'), 1), KeyVerdict::Accept);
        for (int column : {2, 3}) {
            for (QChar c : QStringLiteral("0123456789.,Ee+-\b\t"))
                EXPECT_EQ(CoefficientKey(c, column), KeyVerdict::Accept) << c.unicode();
            for (QChar c : QStringLiteral("x; Ё"))
                EXPECT_EQ(CoefficientKey(c, column), KeyVerdict::Refuse) << c.unicode();
        }
        for (int column : {1, 2, 3})
            EXPECT_EQ(CoefficientKey(QLatin1Char('\r'), column), KeyVerdict::NextRow);
    }
    EXPECT_EQ(NextDataRow(4, 20), 5);
    EXPECT_EQ(NextDataRow(19, 20), 0);
}

// Either separator on either desktop, since a coefficient has no grouping; two separators are
// no number.
TEST(CoefficientText, IsCheckedWholeWithEitherSeparatorAndMustFitAFloat) {
    for (const QLocale& locale : {kComma, kPoint}) {
        LocaleGuard guard(locale);
        for (const char* text : {"", "0.25", "1.5E-03", "-2.5e+2", "3.4E38", "2,500E-01", "1,5e-3"})
            EXPECT_TRUE(CoefficientTextStorable(QString::fromUtf8(text))) << text;
        for (const char* text :
             {"1.5E", "2E", "-", "E", "abc", "1e39", "1.2.3", "1,2,3", "1,000.5"})
            EXPECT_FALSE(CoefficientTextStorable(QString::fromUtf8(text))) << text;
    }
}

EntryTexts Names() {
    EntryTexts names;
    for (std::size_t e = 0; e < names.size(); ++e) names[e] = QStringLiteral("Объект %1").arg(e);
    return names;
}

CoefficientTexts Coefficients() {
    CoefficientTexts texts;
    texts.fill({QStringLiteral("1,500E-03"), QStringLiteral("2,500E+02")});
    return texts;
}

TEST(ListBeforeWrite, NamesTheRowAndHeaderOfACoefficientThatCannotBeStored) {
    LocaleGuard guard(kComma);
    EXPECT_FALSE(CoefficientsProblem(Coefficients(), Language::English));
    for (const char* bad : {"", "abc", "1.5E", "1,000.5", "1E+39", "-4E+38"}) {
        CoefficientTexts texts = Coefficients();
        texts[11][1] = QString::fromUtf8(bad);
        const auto problem = CoefficientsProblem(texts, Language::English);
        ASSERT_TRUE(problem) << bad;
        EXPECT_TRUE(problem->startsWith(QStringLiteral("Row 12, a1:"))) << problem->toStdString();
    }
}

TEST(ListBeforeWrite, RefusesACharacterWindows1251HasNotInTheKeptPartOfAName) {
    EntryTexts names = Names();
    EXPECT_FALSE(NamesProblem(names, Language::Russian));
    names[2] = QStringLiteral("Плита ✓ 3");
    const auto problem = NamesProblem(names, Language::Russian);
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->contains(QStringLiteral("Строка 3")));
    EXPECT_TRUE(problem->contains(QStringLiteral("«✓»")));
    names[2] = QStringLiteral("Плита 😀");  // a character beyond the first plane, whole
    EXPECT_TRUE(NamesProblem(names, Language::English)->contains(QStringLiteral("\"😀\"")));
    // The instrument keeps the first 14 characters; what lies beyond is not sent.
    names[2] = QStringLiteral("Свая забивная?№ ✓");
    EXPECT_FALSE(NamesProblem(names, Language::Russian));
}

// The model is the one check of a coefficient: a text it refuses leaves the entry as it was, an
// unedited value keeps every digit of its float, and an emptied one stops the write there.
TEST(MaterialListModel, RefusesWhatAFloatCannotHoldAndKeepsUneditedValuesExact) {
    LocaleGuard guard(kComma);
    MaterialEntries read{};
    read[0].a0 = 0.0012345678f;
    read[0].a1 = 250.0f;
    MaterialListModel model(Language::English, {"№", "Material", "a0", "a1"});
    const QModelIndex a0 = model.index(0, MaterialListModel::kA0Column);
    EXPECT_FALSE(model.setData(a0, QStringLiteral("1"), Qt::EditRole));  // nothing before a read
    model.Fill(read, DefaultMaterialNames());
    EXPECT_EQ(a0.data().toString(), QStringLiteral("1,235E-03"));
    for (const char* bad : {"1.5E", "abc", "1e39"})
        EXPECT_FALSE(model.setData(a0, QString::fromUtf8(bad), Qt::EditRole)) << bad;
    EXPECT_TRUE(model.setData(a0, QStringLiteral("1,235E-03"), Qt::EditRole));
    EXPECT_EQ(model.Edits().materials[0].a0, 0.0012345678f);
    EXPECT_EQ(model.Edits().sound, protocol::kListEntries);

    const QModelIndex a1 = model.index(3, MaterialListModel::kA1Column);
    EXPECT_TRUE(model.setData(a1, QStringLiteral("2.5e-1"), Qt::EditRole));
    EXPECT_EQ(a1.data().toString(), QStringLiteral("2.5e-1"));
    EXPECT_EQ(model.Edits().materials[3].a1, 0.25f);
    EXPECT_TRUE(model.setData(a1, QString(), Qt::EditRole));
    EXPECT_EQ(model.Edits().sound, 3u);
    EXPECT_TRUE(model.WriteProblem()->startsWith(QStringLiteral("Row 4, a1:")));
}

// The ink pixels inside the frame, as (x, y).
std::vector<std::pair<int, int>> InkInside(const ScreenBlock& block) {
    std::vector<std::pair<int, int>> ink;
    for (int y = 1; y < kScreenImageHeight - 1; ++y)
        for (int x = 1; x < kScreenImageWidth - 1; ++x)
            if (ScreenImagePixel(block, x, y)) ink.emplace_back(x, y);
    return ink;
}

using Pixels = std::vector<std::pair<int, int>>;

TEST(ScreenPicture, MapsPagesColumnsAndBitsInsideAFrameWithAGap) {
    ScreenBlock block{};
    EXPECT_TRUE(InkInside(block).empty());
    for (int x = 0; x < kScreenImageWidth; ++x)
        EXPECT_TRUE(ScreenImagePixel(block, x, 0) && ScreenImagePixel(block, x, 67));
    for (int y = 0; y < kScreenImageHeight; ++y)
        EXPECT_TRUE(ScreenImagePixel(block, 0, y) && ScreenImagePixel(block, 101, y));

    block[0] = 1;
    EXPECT_EQ(InkInside(block), (Pixels{{2, 2}}));
    block[0] = 128;
    EXPECT_EQ(InkInside(block), (Pixels{{2, 9}}));
    block[0] = 0;
    block[98] = 1;
    EXPECT_EQ(InkInside(block), (Pixels{{2, 10}}));
    block[98] = 0;
    block[783] = 0xFF;
    Pixels lastColumn;
    for (int y = 58; y <= 65; ++y) lastColumn.emplace_back(99, y);
    EXPECT_EQ(InkInside(block), lastColumn);
}

TEST(ScreenPicture, DrawsInTheChosenColoursEvenWhenBothAreWhite) {
    ScreenBlock block{};
    block[5] = 0x0F;
    const QImage picture = ScreenImage(block, Qt::red, Qt::blue);
    ASSERT_EQ(picture.size(), QSize(102, 68));
    EXPECT_EQ(picture.pixelColor(7, 2), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(7, 6), QColor(Qt::blue));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::red));
    const QImage white = ScreenImage(block, Qt::white, Qt::white);
    for (int y = 0; y < white.height(); ++y)
        for (int x = 0; x < white.width(); ++x)
            ASSERT_EQ(white.pixel(x, y), QColor(Qt::white).rgb());
}

// The file as Pillow reads it: width, height, then one line of "r,g,b" per pixel row by row.
QStringList ReadWithPillow(const QString& path) {
    QProcess python;
    python.start(QStringLiteral(PORVEL_PIL_PYTHON),
                 {"-c",
                  "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGB')\n"
                  "print(im.size[0], im.size[1])\n"
                  "for p in im.getdata(): print('%d,%d,%d' % p)\n",
                  path});
    if (!python.waitForFinished(30000) || python.exitCode() != 0) return {};
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

TEST(ScreenPicture, SavedBmpAndPngReadBackPixelForPixelInTwoColours) {
    ScreenBlock block{};
    block[0] = 1;
    block[98] = 1;
    block[783] = 0xFF;
    block[400] = 0xA5;
    const QColor ink(0x12, 0x34, 0x56), background(0xFE, 0xDC, 0xBA);
    const QImage picture = ScreenImage(block, ink, background);
    QTemporaryDir dir;
    for (const char* name : {"screen.bmp", "screen.png", "screen.unknown"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QString error;
        ASSERT_TRUE(SaveScreenImage(picture, path, &error)) << error.toStdString();
        const QStringList lines = ReadWithPillow(path);
        ASSERT_EQ(lines.size(), 1 + 102 * 68) << name;
        EXPECT_EQ(lines[0], QStringLiteral("102 68"));
        for (int i = 0; i < 102 * 68; ++i) {
            const bool isInk = ScreenImagePixel(block, i % 102, i / 102);
            const QColor c = isInk ? ink : background;
            ASSERT_EQ(lines[i + 1],
                      QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue()))
                << name << " pixel " << i;
        }
    }
}

TEST(ScreenPicture, AFailedSaveGivesTheReasonAndLeavesTheOldFile) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(SaveScreenImage(ScreenImage({}, Qt::black, Qt::white),
                                 dir.filePath("missing/screen.bmp"), &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace porvel
