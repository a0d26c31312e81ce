// Desktop wiring lives in this folder.
