#pragma once
// Every file path of the installation and of the logged-in user's folder. Values only: the
// folders are made where a file is first written, not here.
#include "platform/framework/Framework.h"

// The program folder and what lies under it; the folder ends with a backslash.
struct ProgramPaths {
    CString programFolder, sysFolder, logFolder, usersFolder, soundFolder, dataFolder, htmlFolder, updaterFolder;
    CString serverListCache, serverIni, loginIni, staffCode, staffLibrary;
    CString updaterPath, updaterSpare, clockPath, updaterManifest, updaterManifestSpare;
    CString updateList, chartControl;

    static ProgramPaths Under(const CString& programFolder);
};

// The user's folder under the users' folder and the files kept there; empty before a login.
struct UserPaths {
    CString userFolder, chartTemplateFolder, settingIni, screenIni, toolbarIni, historyDat, shareInfoDat;

    static UserPaths For(const ProgramPaths& program, const CString& userId);
};
