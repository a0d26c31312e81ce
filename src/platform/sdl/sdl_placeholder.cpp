// SDL backends of the engine live in this folder.
