# Setup.exe and its dist folder.
