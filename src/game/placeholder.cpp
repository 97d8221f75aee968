// Game.
