// SPDX-License-Identifier: MIT
#include "screen/spoken.h"

namespace {

// Finds a control's accessible name and description by the control's name. The lookup walks a
// constant table from the top and returns the two texts of the matching row; an empty text means
// that the table supplies nothing for that part.
struct SpokenRow {
    const char* control;
    const char* name;
    const char* description;
};

// The order of the rows doesn't affect the result while each control name stands only once.
const SpokenRow kSpoken[] = {
    {"syoki", "", "授業の画面を初めの状態にします"},
    {"end", "", "プログラムを終了します"},
    {"Command1", "", "ＡさんとＢさんが歩くようすを自動で動かします"},
    {"Command2", "", "手動で動かします。←と→のボタンか矢印キーで進めたり戻したりします"},
    {"Command5", "", "手動のとき、0.2分戻ります"},
    {"Command6", "", "手動のとき、0.2分進みます"},
    {"Check1", "", "ＡさんとＢさんを別々の線の上に表示します"},
    {"Check3", "", "線分図に道のりの線と、歩いた距離を表示します"},
    {"Check2", "", "ＡさんとＢさんが歩いた時間を表示します"},
    {"Check4", "", "表と方程式とグラフの板を、歩くようすに重ねて表示します"},
    {"Picture4", "ヒント３　表・方程式・グラフ", ""},
    {"Text2", "Ａさんの距離", "Ａさんが歩いた道のり"},
    {"Text3", "Ｂさんの距離", "Ｂさんが歩いた道のり"},
    {"Text4", "Ａさんの時間", "Ａさんが歩いた時間"},
    {"Text5", "Ｂさんの時間", "Ｂさんが歩いた時間"},
    {"Text1", "手動の操作", "←キーで戻り、→キーで進みます"},
    {"Combo1", "表示速度", "自動のとき、１歩ごとに待つ時間（ミリ秒）"},
    {"Picture1", "キャンプ場から湖までの道", "左にキャンプ場、右に湖"},
    {"Command7", "", "速さ、Ｂさんが出発する時刻、湖までの道のりを変える欄を開きます"},
    {"Picture5", "数を変える", ""},
    {"Text6", "Ａさんの速さ", "分速、m"},
    {"Text7", "Ｂさんの速さ", "分速、m"},
    {"Text8", "Ｂさんが出発するのは何分後", "分"},
    {"Text9", "湖までの道のり", "m"},
    {"Command8", "", "入れた数で、初めから歩きます"},
    {"Command9", "", "教科書の数にもどして、初めから歩きます"},
    {"Command10", "", "数を変えずに閉じます"},
    {"Picture6", "湖の場所", "道の上で、湖のあるところ"},
    // The figures' descriptions name the walk's numbers: the lesson writes them.
    {"Picture2", "Ａさん", ""},
    {"Picture3", "Ｂさん", ""},
};

}  // namespace

// Whole names are compared, case included, so "Command1" doesn't match the row of "Command10". If
// a name stood twice, the upper row would win.
screen::Spoken spokenFor(std::string_view control) {
    for (const auto& row : kSpoken)
        if (control == row.control)
            return {row.name, row.description};
    return {};
}
