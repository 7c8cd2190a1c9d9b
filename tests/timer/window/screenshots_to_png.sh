#!/usr/bin/env bash
# Turns the screenshots a test saved (BMP) into PNG files beside them and lists them.
set -eu
folder=$1
ls "$folder"/*.bmp >/dev/null
for f in "$folder"/*.bmp; do convert "$f" "${f%.bmp}.png"; done
ls "$folder"/*.png
