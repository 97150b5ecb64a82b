#!/bin/sh
# Checks that the includes of the game's sources keep to the arrows of its
# layers: app -> scenes -> the game's controllers -> platform. The engine
# (src/platform/) includes nothing of the game; SDL is included only by
# src/platform/sdl/ and src/app/, Box2D only by src/platform/; the
# controllers include no scene content nor front end, and the scenes no
# front end. Prints every include that breaks an arrow, and fails if any does.
#
#   scripts/check_includes.sh [TOP]    # TOP: the repository's top (default: this one)
set -eu
top=${1:-"$(dirname "$0")/.."}
cd "$top"

controllers="core records pcmodel calendar trading benchmark persistence computer achievements progress"
status=0

# Prints the includes of the sources under folder $1 (file:line:text) whose
# included name matches the extended pattern $2.
includes_of() {
    [ -d "$1" ] || return 0
    find "$1" -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort |
        xargs -r grep -nHE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" || true
}

# Reports each include in $1 with the reason $2.
refuse() {
    [ -z "$1" ] && return 0
    printf '%s\n' "$1" | while IFS= read -r line; do
        echo "$line: $2"
    done
    status=1
}

game_folders=$(echo "app scenes $controllers" | tr ' ' '|')
refuse "$(includes_of src/platform "($game_folders)/")" \
    "the engine includes game code; src/platform/ includes only itself and libraries"

for dir in src/*/; do
    folder=$(basename "$dir")
    case $folder in
        app) ;;
        platform) refuse "$(includes_of src/platform 'SDL' | grep -v '^src/platform/sdl/' || true)" \
            "SDL is included only in src/platform/sdl/ and src/app/" ;;
        *) refuse "$(includes_of "src/$folder" 'SDL')" "SDL is included only in src/platform/sdl/ and src/app/" ;;
    esac
    [ "$folder" = platform ] || refuse "$(includes_of "src/$folder" 'box2d/')" "Box2D is included only in src/platform/"
done

for folder in $controllers; do
    refuse "$(includes_of "src/$folder" '(app|scenes)/')" \
        "a controller includes a front end or scene content; the arrows point app -> scenes -> controllers"
done
refuse "$(includes_of src/scenes 'app/')" "scene content includes a front end; the arrows point app -> scenes"

if [ "$status" -eq 0 ]; then
    echo "includes: every arrow holds"
fi
exit "$status"
