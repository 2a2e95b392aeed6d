#pragma once
// Every text that Purvex shows, character for character.

#include <QString>

namespace purvex::texts {

// Caption of the main window, title of the About box, caption of the question.
inline const QString kProgramTitle = QStringLiteral("Purvex for Win");
// Caption of the two reports.
inline const QString kShortTitle = QStringLiteral("Purvex");
// Font of every control of the main window.
inline const QString kFormFontName = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kDeleteCaption = QStringLiteral("削除(&D)");
inline const QString kExitCaption = QStringLiteral("終了(&X)");
inline const QString kFileMenu = QStringLiteral("ﾌｧｲﾙ(&F)");
inline const QString kFileDeleteEntry = QStringLiteral("レジストリの削除(&D)");
inline const QString kFileExitEntry = QStringLiteral("Purvex を終了する(&X)");
inline const QString kHelpMenu = QStringLiteral("ﾍﾙﾌﾟ(&H)");
inline const QString kHelpAboutEntry = QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)...");
// The explanation in lblMsg is built from these pieces.
inline const QString kExplanationPurpose = QStringLiteral(
    "解説：このソフトウェアは、レジストリに登録されている設定情報を削除するツールです．");
inline const QString kExplanationWhen = QStringLiteral(
    "ソフトウェアの動作が不安定になったり、設定情報を初期化したい場合にお使いください．");
inline const QString kExplanationUsage = QStringLiteral(
    "使用方法：リストから削除したいソフトウェアを選択して、削除ボタンを押してください．");
inline const QString kAboutCaptionSuffix = QStringLiteral(" のバージョン情報");
inline const QString kVersion = QStringLiteral("Ver 1.02");
inline const QString kOk = QStringLiteral("OK");
// "<before>" + application name + "<after>" for the three message boxes.
inline const QString kNotFoundBefore = QStringLiteral("レジストリに ");
inline const QString kNotFoundAfter = QStringLiteral(" の設定情報は見つかりませんでした．");
inline const QString kConfirmBefore = QStringLiteral("レジストリから ");
inline const QString kConfirmAfter = QStringLiteral(" の設定情報を削除してもよろしいですか？");
inline const QString kDeletedBefore = QStringLiteral("レジストリから ");
inline const QString kDeletedAfter = QStringLiteral(" の設定情報を削除しました．");
inline const QString kNotDeletedBefore = QStringLiteral("レジストリから ");
inline const QString kNotDeletedAfter = QStringLiteral(" の設定情報を削除できませんでした．");

} // namespace purvex::texts
