#include "install/install_target.h"
#include "folders.h"

InstallTarget MakeInstallTarget(const char* programName, const char* folder, bool extract, bool allUsers) {
  InstallTarget target = {};
  JoinPath(target.Folder, folder, "\\");
  JoinPath(target.ProgramFile, target.Folder, programName, ".exe");
  JoinPath(target.ReadMeFile, target.Folder, "ReadMe.htm");
  target.Extract = extract;
  target.AllUsers = allUsers;
  return target;
}

InstallChoices DefaultInstallChoices(bool machineScope) {
  InstallChoices choices = {};
  choices.ProgramLink = true;
  // An install for the current user only is not in the machine's list of programs that an
  // administrator sees, so its own "Remove" link is made.
  choices.UninstallLink = !machineScope;
  return choices;
}
