# Sourced by the checks that run JACK. JACK leaves two things in shared
# memory after its servers and clients have gone, by design: its table of
# servers (jack-shm-registry) and its clients' metadata store (jack_db-UID).
# A check that found neither removes what it made as it ends, but only once no
# JACK server runs any more: while one runs (another check's, or the user's)
# both are still in use. Where they were there before, they stay.
jack_shared_files=(/dev/shm/jack-shm-registry "/dev/shm/jack_db-$(id -u)")
jack_files_found=()
for jack_file in "${jack_shared_files[@]}"; do
    [[ -e $jack_file ]] && jack_files_found+=("$jack_file")
done

remove_jack_files_we_made() {
    pgrep -x 'jackd|jackdbus' >/dev/null && return 0
    local file found
    for file in "${jack_shared_files[@]}"; do
        for found in "${jack_files_found[@]}"; do [[ $found == "$file" ]] && continue 2; done
        rm -rf -- "$file"
    done
}
